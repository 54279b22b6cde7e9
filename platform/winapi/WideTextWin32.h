// The program keeps its text in UTF-8; Windows' own calls take UTF-16.
#pragma once

#include <string>
#include <string_view>

std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);
