#pragma once
// Records declare their serialized fields once, in declared order:
//
//     struct ChapterSaveData {
//         std::int32_t mChapter = 0;
//         std::vector<std::string> mChoices;
//         MIRELO_FIELDS(mChapter, mChoices)
//     };
//
// A record that extends another lists only its own fields after naming the base:
//     MIRELO_FIELDS_DERIVED(BaseRecord, mExtra)
// The JSON member names are the field names. The macro adds one static template,
// MireloVisit(self, visitor), that calls visitor(name, field) for every field in order.

#include <type_traits>

#define MIRELO_FIELDS_PARENS ()
#define MIRELO_FIELDS_EXPAND(...)                                                                                      \
    MIRELO_FIELDS_EXPAND4(MIRELO_FIELDS_EXPAND4(MIRELO_FIELDS_EXPAND4(MIRELO_FIELDS_EXPAND4(__VA_ARGS__))))
#define MIRELO_FIELDS_EXPAND4(...)                                                                                     \
    MIRELO_FIELDS_EXPAND3(MIRELO_FIELDS_EXPAND3(MIRELO_FIELDS_EXPAND3(MIRELO_FIELDS_EXPAND3(__VA_ARGS__))))
#define MIRELO_FIELDS_EXPAND3(...)                                                                                     \
    MIRELO_FIELDS_EXPAND2(MIRELO_FIELDS_EXPAND2(MIRELO_FIELDS_EXPAND2(MIRELO_FIELDS_EXPAND2(__VA_ARGS__))))
#define MIRELO_FIELDS_EXPAND2(...)                                                                                     \
    MIRELO_FIELDS_EXPAND1(MIRELO_FIELDS_EXPAND1(MIRELO_FIELDS_EXPAND1(MIRELO_FIELDS_EXPAND1(__VA_ARGS__))))
#define MIRELO_FIELDS_EXPAND1(...) __VA_ARGS__
#define MIRELO_FIELDS_FOR_EACH(macro, ...) __VA_OPT__(MIRELO_FIELDS_EXPAND(MIRELO_FIELDS_HELPER(macro, __VA_ARGS__)))
#define MIRELO_FIELDS_HELPER(macro, a1, ...)                                                                           \
    macro(a1) __VA_OPT__(MIRELO_FIELDS_AGAIN MIRELO_FIELDS_PARENS(macro, __VA_ARGS__))
#define MIRELO_FIELDS_AGAIN() MIRELO_FIELDS_HELPER
#define MIRELO_FIELDS_VISIT_ONE(field) visitor(#field, self.field);

#define MIRELO_FIELDS(...)                                                                                             \
    template <class MireloSelf, class MireloVisitor>                                                                   \
    static void MireloVisit(MireloSelf& self, MireloVisitor&& visitor) {                                               \
        MIRELO_FIELDS_FOR_EACH(MIRELO_FIELDS_VISIT_ONE, __VA_ARGS__)                                                   \
    }

#define MIRELO_FIELDS_DERIVED(Base, ...)                                                                               \
    template <class MireloSelf, class MireloVisitor>                                                                   \
    static void MireloVisit(MireloSelf& self, MireloVisitor&& visitor) {                                               \
        Base::MireloVisit(self, visitor);                                                                              \
        MIRELO_FIELDS_FOR_EACH(MIRELO_FIELDS_VISIT_ONE, __VA_ARGS__)                                                   \
    }

namespace Talvorin {

template <class T>
concept HasMireloFields = requires(T& t) {
    T::MireloVisit(t, [](const char*, auto&) {});
};

// Calls fn(name, field) for every declared field of a record, in declared order.
template <class T, class Fn>
requires HasMireloFields<std::remove_const_t<T>>
void VisitFields(T& record, Fn&& fn) { std::remove_const_t<T>::MireloVisit(record, fn); }

} // namespace Talvorin
