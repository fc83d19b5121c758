// The key phrase typed into the popup in Chromium while hostile pages try to take the keyboard (attacks.mjs).
import { describeAttacks } from './attacks.mjs';

describeAttacks('chromium');
