#include "tests/support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

template <typename T>
std::optional<T> TakeFirst(std::deque<T>& script) {
    if (script.empty())
        return std::nullopt;
    auto first = script.front();
    script.pop_front();
    return first;
}

} // namespace

std::vector<std::string> TScriptedUser::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(Messages.size());
    for (const auto& message : Messages)
        texts.push_back(message.Text);
    return texts;
}

TAnswer TScriptedUser::MessageBox(const TMessage& message) {
    Messages.push_back(message);
    if (message.Buttons.size() == 1)
        return message.Buttons.front();
    EXPECT_FALSE(Answers.empty()) << "unexpected question: " << message.Text;
    return TakeFirst(Answers).value_or(TAnswer::Cancel);
}

std::optional<std::string> TScriptedUser::ChooseFile(const TFileChoice&) {
    return TakeFirst(Choices);
}

std::optional<std::string> TScriptedUser::ChooseDirectory(const std::string&) {
    return TakeFirst(Choices);
}

void TScriptedUser::ProcessMessages() {
    if (OnProcessMessages)
        OnProcessMessages();
}
