#include "platform/UserInterface.h"

#include <stdexcept>
#include <utility>

namespace {

TUserInterface* Newest = nullptr;
int Hourglasses = 0;

} // namespace

TUserInterface::TUserInterface() : Previous(std::exchange(Newest, this)) {}

TUserInterface::~TUserInterface() {
    Newest = Previous;
}

TUserInterface& User() {
    if (!Newest)
        throw std::logic_error("No user interface has been set up");
    return *Newest;
}

THourglass::THourglass() {
    if (Hourglasses == 0)
        User().SetHourglass(true);
    ++Hourglasses;
}

THourglass::~THourglass() {
    if (--Hourglasses == 0)
        User().SetHourglass(false);
}
