// Runs a function when its scope is left, also by an exception. The function must not throw.
#pragma once

#include <utility>

template <typename Function>
class [[nodiscard]] TScopeExit {
public:
    explicit TScopeExit(Function function) : Action(std::move(function)) {}
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;
    ~TScopeExit() { Action(); }

private:
    Function Action;
};
