// The key phrase typed into the popup in Firefox ESR while hostile pages try to take the keyboard (attacks.mjs).
import { describeAttacks } from './attacks.mjs';

describeAttacks('firefox');
