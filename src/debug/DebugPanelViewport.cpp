/*
 * Draws the panel's data and lets the user filter it, in one of four states set by Lock. While it
 * is not closed, Update compares the panel's fields with its own rows, creates and destroys rows
 * to match, and in the full and console states does the same for category buttons and console
 * lines. Rows are hidden first through RemoveField and destroyed by the next RefreshFields.
 * Changes to the rows queue one sort for the next frame. The panel is looked up afresh through
 * DebugPanel::Existing(), and the refreshes do nothing without one.
 */
#include "debug/DebugPanelViewport.h"

#include "debug/DebugPanel.h"
#include "debug/DebugPanelField.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextAssets.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Kestro {

namespace {

struct Statics {
    Engine::Ref<DebugPanelViewport> main;
    std::shared_ptr<Engine::Font> arial;
};

Statics& S() {
    static Statics statics;
    return statics;
}

const Engine::ResetRegistration kReset{"Kestro.DebugPanelViewport", [] { S() = Statics(); }};

// Warning, Error and System first, in that order; the rest by name, descending; the empty
// name last.
int Rank(const std::string& category) {
    if (category == "Warning")
        return 0;
    if (category == "Error")
        return 1;
    if (category == "System")
        return 2;
    return category.empty() ? 4 : 3;
}

// Among other categories "Physics" comes before "Audio", so a full order may read Warning, Error,
// System, Physics, Audio and then the empty name. Equal names give false both ways, as std::sort
// requires.
bool ShownFirst(const std::string& a, const std::string& b) {
    const int ra = Rank(a), rb = Rank(b);
    if (ra != rb)
        return ra < rb;
    return a > b;
}

} // namespace

DebugPanelViewport* DebugPanelViewport::main() { return S().main.Get(); }

std::shared_ptr<Engine::Font> DebugPanelViewport::arial() {
    // A font that could not be had is not remembered as missing: the next call tries again.
    if (!S().arial) {
        S().arial = Engine::TextAssets::DefaultFont();
        if (S().arial)
            Engine::TextAssets::RegisterFont(kFontName, S().arial);
    }
    return S().arial;
}

void DebugPanelViewport::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(categoriesRect, fieldsRect, consoleRect, clearButton, ignoreButton, showAllButton, hideAllButton,
                  ignoreButtonImg, panelGroup, rootGroup, consoleGroup, consoleContentRect, consoleScrollRect, mRoot,
                  mControls);
}

void DebugPanelViewport::Awake() {
    S().main = this;
    arial();
    // The interface has to exist before Lock, which skips absent parts and would then store the
    // state without applying it. With no DebugPanel on the same object the view starts in Full.
    BuildInterface();
    auto* panel = GetComponent<DebugPanel>();
    Lock(panel ? panel->stateOnAwake : PanelState::Full);
    // The panel already holds this value; the call passes it on mainly to give the ignore button
    // its matching colour.
    IngorDefLog(panel && panel->ignoreDefLog);
}

void DebugPanelViewport::OnDestroy() {
    if (S().main == this)
        S().main = nullptr;
}

Engine::Color DebugPanelViewport::GetColorbyCategory(const std::string& category) const {
    if (category == "System")
        return systemColor;
    if (category == "Warning")
        return warningColor;
    if (category == "Error")
        return errorColor;
    return Engine::Color::White();
}

// Full shows the buttons, the categories and the fields, Partial the fields alone, and Console the
// console alone. Closed hides them all and lets clicks through to whatever lies beneath.
void DebugPanelViewport::Lock(PanelState state) {
    uiState = state;
    const bool full = state == PanelState::Full;
    for (auto* button : {clearButton.Get(), ignoreButton.Get(), showAllButton.Get(), hideAllButton.Get()})
        if (button)
            button->gameObject().SetActive(full);
    if (categoriesRect)
        categoriesRect->gameObject().SetActive(full);
    if (fieldsRect)
        fieldsRect->gameObject().SetActive(full || state == PanelState::Partial);
    if (consoleRect)
        consoleRect->gameObject().SetActive(state == PanelState::Console);
    if (panelGroup)
        panelGroup->blocksRaycasts = state != PanelState::Closed;
    if (rootGroup) {
        auto* panel = GetComponent<DebugPanel>();
        rootGroup->alpha = state == PanelState::Closed ? (panel ? panel->lockAlphaMultiplier : 0.5f) : 1.0f;
    }
}

// Steps through the states in a ring: Closed, Full, Partial, Console and back to Closed.
void DebugPanelViewport::Lock() {
    switch (uiState) {
    case PanelState::Closed: Lock(PanelState::Full); break;
    case PanelState::Full: Lock(PanelState::Partial); break;
    case PanelState::Partial: Lock(PanelState::Console); break;
    case PanelState::Console: Lock(PanelState::Closed); break;
    }
}

void DebugPanelViewport::IngorDefLog(bool ignore) {
    DebugPanel::IngorDefLog(ignore);
    if (ignoreButtonImg)
        ignoreButtonImg->SetColor(ignore ? systemColor : kControlColor);
    if (!ignore)
        return;
    // The panel has dropped these categories by now, but RefreshCategories would remove their
    // buttons only in the full state. Erasing the entries as well lets it build new buttons once
    // the categories return.
    for (const char* category : {"Error", "Warning"}) {
        auto found = categories.find(category);
        if (found == categories.end())
            continue;
        if (found->second)
            Engine::Object::Destroy(&found->second->gameObject());
        categories.erase(found);
    }
}

void DebugPanelViewport::RemoveField(const std::string& name) {
    auto* view = main();
    if (!view)
        return;
    auto found = view->fields.find(name);
    // The row is neither destroyed nor taken out of the map here, as the call may come from that
    // row's own Update. RefreshFields does both later.
    if (found != view->fields.end() && found->second)
        found->second->gameObject().SetActive(false);
}

std::vector<std::string> DebugPanelViewport::GetConsoleStringsSlow() const {
    std::vector<std::string> lines;
    if (!consoleContentRect)
        return lines;
    // The newest line is kept as the last child, so the texts come out oldest first.
    for (auto* row : consoleContentRect->gameObject().children())
        if (auto* text = row->GetComponentInChildren<Engine::TextLabel>(true))
            lines.push_back(text->text());
    return lines;
}

void DebugPanelViewport::Update() {
    // Closed, the view does no work; fields and console lines gather in the panel until it opens.
    if (uiState == PanelState::Closed)
        return;
    RefreshFields();
    if (uiState == PanelState::Full)
        RefreshCategories();
    if (uiState == PanelState::Console)
        RefreshConsole();
}

// The object's name is the key by which the row later finds its field. The field must already
// exist in the panel, since the indexing below would otherwise add an empty one.
void DebugPanelViewport::CreateField(const std::string& name) {
    auto* panel = DebugPanel::Existing();
    auto* object = Engine::GameObject::Create(name, &fieldsRect->gameObject());
    auto& row = object->AddComponent<DebugPanelField>();
    row.Build(name);
    if (panel)
        row.SetColor(GetColorbyCategory(panel->parameters[name].category));
    fields[name] = &row;
}

void DebugPanelViewport::RefreshFields() {
    auto* panel = DebugPanel::Existing();
    if (!panel || !fieldsRect)
        return;
    bool changed = false;
    for (const auto& [name, field] : panel->parameters) {
        if (fields.count(name))
            continue;
        auto shown = panel->categories.find(field.category);
        // A row for a hidden category would hide itself in its first Update and be destroyed and
        // built again without end, so none is made.
        if (shown == panel->categories.end() || !shown->second)
            continue;
        CreateField(name);
        changed = true;
    }
    // The loop works on a copy because DestroyImmediate changes the list of children.
    const auto rows = fieldsRect->gameObject().children();
    for (auto* row : rows) {
        // The row's own flag is what counts. In the console state the parent is inactive, yet the
        // rows beneath it are still wanted.
        if (row->activeSelf())
            continue;
        // The map entry goes first, while the row's name can still be read. A field logged again
        // in the meantime gets its new row on the next refresh.
        fields.erase(row->name());
        Engine::Object::DestroyImmediate(row);
        changed = true;
    }
    if (changed) {
        fieldsListChanged = true;
        // Further changes before the sort has run share the one already queued.
        if (!mSortQueued) {
            mSortQueued = true;
            mSorting = StartRoutine(SortFieldsNextFrame());
        }
    }
}

Engine::Routine DebugPanelViewport::SortFieldsNextFrame() {
    // RefreshCategories runs after RefreshFields in the full state, so by the next frame it has
    // made the buttons whose names SortFields takes its order from.
    co_await Engine::NextFrame{};
    mSortQueued = false;
    SortFields();
}

void DebugPanelViewport::SortFields() {
    auto* panel = DebugPanel::Existing();
    if (!panel)
        return;
    std::vector<std::string> order;
    for (const auto& [name, button] : categories)
        order.push_back(name);
    // Fields without a category have no button to supply the name, so it is added by hand;
    // ShownFirst puts it last.
    order.push_back("");
    std::sort(order.begin(), order.end(), ShownFirst);
    int next = 0;
    // Positions run on across the categories: with two warnings and the FPS field under System,
    // the warnings take 0 and 1 and FPS takes 2. Within a category the map's order by name holds.
    for (const auto& category : order) {
        for (const auto& [name, field] : panel->parameters) {
            if (field.category != category)
                continue;
            auto row = fields.find(name);
            if (row != fields.end() && row->second)
                row->second->gameObject().SetSiblingIndex(next++);
        }
    }
    fieldsListChanged = false;
}

void DebugPanelViewport::PressCategory(const std::string& category) {
    auto* panel = DebugPanel::Existing();
    if (!panel)
        return;
    auto shown = panel->categories.find(category);
    if (shown == panel->categories.end())
        return;
    // Changing the flag is enough for the fields: rows of a hidden category hide themselves, and
    // RefreshFields builds new ones when it is shown again.
    shown->second = !shown->second;
    auto button = categories.find(category);
    if (button == categories.end() || !button->second)
        return;
    Engine::Color color = GetColorbyCategory(category);
    // A hidden category's button has half the brightness, so white becomes 0.5 in each channel.
    // The alpha is set afterwards and is 0.6 either way.
    if (!shown->second)
        color = Engine::Color(color.r * 0.5f, color.g * 0.5f, color.b * 0.5f);
    color.a = 0.6f;
    if (auto* image = button->second->GetComponent<Engine::Image>())
        image->SetColor(color);
}

void DebugPanelViewport::RefreshCategories() {
    auto* panel = DebugPanel::Existing();
    if (!panel || !categoriesRect)
        return;
    bool changed = false;
    for (const auto& [category, shown] : panel->categories) {
        // Fields with an empty category get no button, so they cannot be hidden by a press.
        if (category.empty() || categories.count(category) || (panel->ignoreDefLog && DebugPanel::IsDeflog(category)))
            continue;
        Engine::Color color = GetColorbyCategory(category);
        if (!shown)
            color = Engine::Color(color.r * 0.5f, color.g * 0.5f, color.b * 0.5f);
        color.a = 0.6f;
        auto& button = CreateButton(category, category, color, categoriesRect->gameObject());
        button.transform().SetLocalScale(Engine::Vector3::One());
        // The listener keeps its own copy of the name, because the key it is taken from disappears
        // when the panel erases the category.
        const std::string name = category;
        button.onClick.AddListener([this, name] { PressCategory(name); });
        categories[category] = &button;
        changed = true;
    }
    for (auto it = categories.begin(); it != categories.end();) {
        if (panel->categories.count(it->first)) {
            ++it;
            continue;
        }
        // The object is removed at once, so the positions given out below count only the buttons
        // that remain.
        if (it->second)
            Engine::Object::DestroyImmediate(&it->second->gameObject());
        it = categories.erase(it);
        changed = true;
    }
    if (!changed)
        return;
    std::vector<std::string> order;
    for (const auto& [name, button] : categories)
        order.push_back(name);
    std::sort(order.begin(), order.end(), ShownFirst);
    for (std::size_t i = 0; i < order.size(); ++i)
        categories[order[i]]->gameObject().SetSiblingIndex(static_cast<int>(i));
}

Engine::GameObject* DebugPanelViewport::NewConsoleRow(const std::string& name, Engine::GameObject& content) {
    auto* row = Engine::GameObject::Create(name, &content);
    auto& rect = row->AddComponent<Engine::RectTransform>();
    rect.SetInsetAndSizeFromParentEdge(Engine::RectTransform::Edge::Right, 0, 0);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0.5f, 0.5f});
    auto* textObject = Engine::GameObject::Create("Text", row);
    textObject->AddComponent<Engine::RectTransform>().Stretch();
    auto& text = textObject->AddComponent<Engine::TextLabel>();
    text.SetFont(arial());
    text.SetFontSize(14);
    text.SetColor(Engine::Color::Black());
    // Markup is read here. Lines from the engine's log arrive with their tags escaped, whereas
    // text passed to LogConsole arrives as written and can use them.
    text.SetRichText(true);
    text.SetWrapping(true);
    text.SetOverflow(Engine::TextOverflow::Truncate);
    text.SetRaycastTarget(false);
    // It is added without a height; RefreshConsole expects it to be there and sets the height once
    // the text is known.
    row->AddComponent<Engine::LayoutElement>();
    return row;
}

void DebugPanelViewport::RefreshConsole() {
    auto* panel = DebugPanel::Existing();
    if (!panel || !consoleContentRect)
        return;
    Engine::GameObject& content = consoleContentRect->gameObject();
    if (panel->clearConsole) {
        const auto rows = content.children();
        for (auto* row : rows)
            Engine::Object::DestroyImmediate(row);
        panel->clearConsole = false;
    }
    // Heights were measured at the width the console had then; a new width measures them again.
    const float width = std::max(1.0f, consoleContentRect->rect().width - kConsolePadding);
    // The width is at least 1 even before the console has a size, and differences of up to half a
    // unit count as no change, so rounding does not set off a new measurement of each row.
    if (std::abs(width - mConsoleWidth) > 0.5f) {
        mConsoleWidth = width;
        for (auto* row : content.children())
            if (auto* text = row->GetComponentInChildren<Engine::TextLabel>(true))
                row->GetComponent<Engine::LayoutElement>()->SetPreferredHeight(text->PreferredHeightAt(width));
    }
    if (mScrollFrames > 0) {
        --mScrollFrames;
        // Position 0 is the bottom. A held mouse button or key suspends the jump so that it does
        // not pull the list away from someone scrolling, but the frame is still counted.
        if (!Engine::Input::GetMouseButton(0) && Engine::Input::keysDown().empty() && consoleScrollRect)
            consoleScrollRect->SetVerticalNormalizedPosition(0);
    }
    // This test comes after the scrolling, which has to go on in frames that bring no new line.
    if (panel->consoleMessages.empty())
        return;
    // If the console kept 500 rows and 620 lines were waiting, the first 120 would be skipped and
    // the other 500 would replace all rows.
    auto& pending = panel->consoleMessages;
    // Lines past the console's length would be dropped at once: they are never built.
    const std::size_t skip = pending.size() > kConsoleRows ? pending.size() - kConsoleRows : 0;
    // Each row's height is its wrapped text's at the content's width, measured once: a row
    // then needs no layout group of its own, which keeps a burst of lines cheap.
    for (std::size_t i = skip; i < pending.size(); ++i) {
        // Names count up from item0. Once the console is full the count stands still, so reused
        // rows all get the same name.
        const std::string name = "item" + std::to_string(content.childCount());
        // A full console reuses its oldest row for the newest line.
        Engine::GameObject* row =
            content.childCount() >= static_cast<int>(kConsoleRows) ? content.GetChild(0) : nullptr;
        if (row) {
            row->SetName(name);
            // Moving the row to the end keeps child 0 the oldest, which is the one the next line
            // takes.
            row->SetAsLastSibling();
        } else {
            row = NewConsoleRow(name, content);
        }
        auto& text = *row->GetComponentInChildren<Engine::TextLabel>(true);
        text.SetText(pending[i]);
        row->GetComponent<Engine::LayoutElement>()->SetPreferredHeight(text.PreferredHeightAt(width));
    }
    // The loop ends because DestroyImmediate lowers the child count at once; with a deferred
    // removal the count would stay the same and the loop would not stop.
    while (content.childCount() > static_cast<int>(kConsoleRows))
        Engine::Object::DestroyImmediate(content.GetChild(0));
    // The content takes its new height in this frame's layout: the bottom is kept for the next one too.
    mScrollFrames = 2;
    // The waiting lines are emptied last because the loop above reads their texts.
    pending.clear();
}

} // namespace Kestro
