/*
 * Turns a text of scripted input into a list of InputStep values. Load reads a whole file and
 * hands it to Parse, which takes one line at a time, strips the comment and outer blanks, splits
 * off the first word and chooses the step kind by it. Steps collect in a local vector that
 * replaces the caller's only after the last line, so a fault leaves the caller's list as it was.
 */
#include "InputScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Talvorin {

namespace {

// Trimming "\r" lets files with Windows line ends parse like the others. Text of blanks alone
// gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool ReadNumber(std::string_view text, double& out) {
    if (text.empty())
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up, so "1.5s" fails, and isfinite turns down "inf" and "nan",
    // which from_chars accepts. `out` may have changed even when the result is false.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// "X Y": two numbers and nothing else.
bool ReadPoint(std::string_view text, double& x, double& y) {
    const auto space = text.find_first_of(" \t");
    if (space == std::string_view::npos)
        return false;
    // "120  340" passes because the second part is trimmed; "1 2 3" fails because "2 3" is not one
    // number.
    return ReadNumber(text.substr(0, space), x) && ReadNumber(Trim(text.substr(space)), y);
}

} // namespace

bool InputScript::Parse(std::string_view text, std::vector<InputStep>& steps, std::string& error) {
    std::vector<InputStep> parsed;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // A last line without a newline is still handled: the remaining text becomes empty and the
        // loop ends after it.
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        // Counted before blank and comment lines are skipped, so errors give the line's number in
        // the file.
        ++lineNumber;
        // A "#" anywhere cuts the line, so a name or file name cannot contain one.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty())
            continue;

        const auto space = line.find_first_of(" \t");
        const std::string_view word = line.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
        auto fail = [&](const std::string& why) {
            error = "input line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        InputStep step;
        step.line = lineNumber;
        if (word == "tap") {
            double x = 0, y = 0;
            if (rest.empty())
                return fail("tap needs a NAME or X Y");
            // Two numbers win over a name: "tap 10 20" is a point, while "tap 10" and "tap Row 2"
            // are names.
            if (ReadPoint(rest, x, y)) {
                step.kind = InputStep::Kind::TapPoint;
                step.x = static_cast<float>(x);
                step.y = static_cast<float>(y);
            } else {
                step.kind = InputStep::Kind::TapName;
                step.text = std::string(rest);
            }
        } else if (word == "wait") {
            // An empty rest fails in ReadNumber, so a bare "wait" gets this message too.
            if (!ReadNumber(rest, step.seconds) || step.seconds < 0)
                return fail("wait needs SECONDS (a number, 0 or more)");
            step.kind = InputStep::Kind::Wait;
        } else if (word == "screenshot") {
            if (rest.empty())
                return fail("screenshot needs a FILE");
            step.kind = InputStep::Kind::Screenshot;
            step.text = std::string(rest);
        } else if (word == "back" || word == "pause" || word == "resume" || word == "quit") {
            if (!rest.empty())
                return fail(std::string(word) + " takes nothing after it");
            step.kind = word == "back"     ? InputStep::Kind::Back
                        : word == "pause"  ? InputStep::Kind::Pause
                        : word == "resume" ? InputStep::Kind::Resume
                                           : InputStep::Kind::Quit;
        } else {
            return fail("unknown step '" + std::string(word) + "'");
        }
        parsed.push_back(std::move(step));
    }
    steps = std::move(parsed);
    return true;
}

bool InputScript::Load(const std::string& path, std::vector<InputStep>& steps, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the input file '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string lives until Parse returns, and the steps own copies of their text, so
    // no view outlasts it.
    return Parse(text.str(), steps, error);
}

} // namespace Talvorin
