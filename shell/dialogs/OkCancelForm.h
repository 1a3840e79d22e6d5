// A dialog that ends in a row of Ok, Cancel and Help buttons.
#pragma once

#include "platform/gui/Form.h"

#include <variant>

class TOkCancelForm : public TForm {
protected:
    using TForm::TForm;

    // Lays out the given parts from top to bottom, above the buttons.
    void Arrange(std::initializer_list<std::variant<QWidget*, QLayout*>> parts,
                 const QString& okName = "OkButton", const QString& okCaption = "Ok");

    virtual void OkButtonClick() = 0;
};
