// Stands in for the user while it lives: notes what is shown and answers from a script.
#pragma once

#include "platform/UserInterface.h"

#include <deque>
#include <functional>

class TScriptedUser : public TUserInterface {
public:
    std::deque<TAnswer> Answers;     // for boxes with more than one button; running out fails the test
    std::deque<std::string> Choices; // for the choosers; running out cancels
    std::function<void()> OnProcessMessages;

    std::vector<TMessage> Messages;
    std::vector<std::string> Texts() const;

    TAnswer MessageBox(const TMessage& message) override;
    std::optional<std::string> ChooseFile(const TFileChoice& choice) override;
    std::optional<std::string> ChooseDirectory(const std::string& start) override;
    void ProcessMessages() override;
};
