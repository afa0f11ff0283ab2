#pragma once
// How a debug value reads in its row's input field and back: invariant-culture numbers, "1"
// and "0" for flags. Reading answers false when the text is not a value of that type.

#include <cstdint>
#include <string>

namespace Talvorin::DebugValueText {

std::string ToText(bool value);
std::string ToText(int value);
std::string ToText(std::int64_t value);
std::string ToText(float value);
std::string ToText(double value);
std::string ToText(const std::string& value);

bool FromText(const std::string& text, bool& out);
bool FromText(const std::string& text, int& out);
bool FromText(const std::string& text, std::int64_t& out);
bool FromText(const std::string& text, float& out);
bool FromText(const std::string& text, double& out);
bool FromText(const std::string& text, std::string& out);

} // namespace Talvorin::DebugValueText
