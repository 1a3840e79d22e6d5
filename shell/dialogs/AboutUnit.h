// The About box.
#pragma once

#include "platform/gui/Form.h"

class TAboutForm : public TForm {
public:
    TAboutForm();

private:
    void OkButtonClick() { accept(); }
};
