/*
 * Turns a form-encoded query back into name and value pairs, in order and with repeats kept.
 * ParseQuery cuts the text before FormDecode decodes each half, so an encoded & or = stays inside
 * its own name or value.
 */
#pragma once
// Small helpers the live-operations tests share: reading a form-encoded query back into pairs.

#include <string>
#include <utility>
#include <vector>

namespace LiveOpsTest {

using Pairs = std::vector<std::pair<std::string, std::string>>;

inline std::string FormDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size()) {
            // Both digits must be present to get here: "%41" becomes "A", while the cut-off "a%2"
            // is kept as it stands.
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

inline Pairs ParseQuery(const std::string& query) {
    Pairs pairs;
    std::size_t start = 0;
    // An empty query gives no pairs, but start may equal the size, so "a=1&" gives a second pair
    // with both halves empty.
    while (!query.empty() && start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string part = query.substr(start, end - start);
        const std::size_t eq = part.find('=');
        pairs.emplace_back(FormDecode(part.substr(0, eq)),
                           eq == std::string::npos ? "" : FormDecode(part.substr(eq + 1)));
        start = end + 1;
    }
    return pairs;
}

} // namespace LiveOpsTest
