// The engine's wildcard patterns.
//
//   ?        one character           <a-cx>    one character of the set; <!...> or <^...> inverts it
//   *        any run of characters   *<a-cx>   any run of characters of the set
//
// The case of the letters A to Z is ignored. Once the name is used up, only a single final star still
// matches. A malformed pattern matches nothing.
#pragma once

#include <string_view>

bool IsMatch(std::string_view pattern, std::string_view name);

bool HasWildcardChars(std::string_view text);
