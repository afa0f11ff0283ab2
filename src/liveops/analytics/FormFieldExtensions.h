#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Talvorin {

// An HTML form body (application/x-www-form-urlencoded, UTF-8): fields in the order added,
// names not merged.
class FormFieldExtensions {
public:
    using Form = std::vector<std::pair<std::string, std::string>>;

    template <class Table>
    static void AddFields(Form& form, const Table& table) {
        for (const auto& [name, value] : table)
            form.emplace_back(name, value);
    }
    static std::string Encode(const Form& form);
    static std::string EncodeComponent(std::string_view text);
    // Appends "name=value", after an "&" unless `out` is empty.
    static void AppendField(std::string& out, std::string_view name, std::string_view value);
    static void AppendComponent(std::string& out, std::string_view text);
};

} // namespace Talvorin
