// The viewer's About box.
#pragma once

#include "platform/gui/Form.h"

class TAboutForm : public TForm {
public:
    TAboutForm();

private:
    void Button1Click() { accept(); }
};
