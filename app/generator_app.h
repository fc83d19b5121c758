#pragma once

#include "framework/framework.h"

// The application object: runs the main dialog once and ends when it closes.
class CGeneratorApp : public CWinApp {
public:
    CGeneratorApp() = default;

    BOOL InitInstance() override;

protected:
    DECLARE_MESSAGE_MAP()
};
