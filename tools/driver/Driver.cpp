#include "tools/driver/Driver.h"

#include "platform/Text.h"
#include "platform/UserInterface.h"

#include <algorithm>
#include <csignal>
#include <iostream>

namespace {

bool Failed = false;

class TConsoleUser : public TUserInterface {
    TAnswer MessageBox(const TMessage& message) override {
        for (const auto answer : {TAnswer::All, TAnswer::Yes})
            if (std::ranges::count(message.Buttons, answer) > 0)
                return answer;
        ReportFailure(message.Text);
        return TAnswer::Cancel;
    }
};

} // namespace

int RunDriver(int argc, char** argv, std::string_view usage, const std::function<void(TArguments)>& body) {
    std::ios::sync_with_stdio(false);
    std::signal(SIGXFSZ, SIG_IGN); // a write over the size limit is to fail like any other
    TConsoleUser user;
    try {
        body(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const EUsage&) {
        Failed = true;
        std::cerr << usage << '\n';
    } catch (const std::exception& error) {
        ReportFailure(error.what());
    }
    if (!std::cout.flush())
        ReportFailure("Cannot write to standard output");
    return Failed ? 1 : 0;
}

void ReportFailure(std::string_view text) {
    Failed = true;
    std::cerr << VisibleText(text) << '\n';
}
