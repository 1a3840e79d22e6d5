// The windows of the file manager. Each is made once and lives until the program ends.
#pragma once

#include "shell/FormList.h"

#include <memory>
#include <vector>

class QWidget;

// Makes them all, and owns them.
class TForms {
public:
    TForms();
    ~TForms();

private:
    template <typename Form, typename... Arguments>
    void CreateForm(Form*& instance, Arguments&... arguments);

    std::vector<std::unique_ptr<QWidget>> Windows;
};
