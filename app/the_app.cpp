// The one application object of mirrowin.exe (test programs have their own).

#include "app/generator_app.h"

CGeneratorApp theApp;
