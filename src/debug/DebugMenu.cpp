/*
 * Turns the debug registry into a scrolling list of rows and keeps them current while the menu is
 * active. Initialize builds the rows once from a template; enabling the menu reads the values
 * afresh and starts one polling routine for each label or custom entry that asks for it, and
 * disabling stops them. Closing runs Shutdown, which keeps the rows but drops the close listener,
 * so Initialize has to run again before the next use. Rows and routines hold plain pointers to
 * registry items, which must outlive them.
 */
#include "debug/DebugMenu.h"

#include "core/app/ApplicationManager.h"
#include "core/debug/DebugManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"

namespace Talvorin {

namespace {

// A zero rate still gives the frame back once per refresh.
Engine::Routine Wait(float seconds) {
    if (seconds <= 0)
        co_await Engine::NextFrame{};
    else
        co_await Engine::WaitForSecondsRealtime{seconds};
}

} // namespace

void DebugMenu::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(closeBtn, scrollView, scrollViewContent, debugItemFieldTemplate);
}

void DebugMenu::Initialize() {
    if (mbInit)
        return;
    // This flag survives Shutdown while mbInit does not, so a second Initialize attaches the close
    // button again without adding every row twice.
    if (!builtDebugItems) {
        BuildDebugItemFields();
        builtDebugItems = true;
    }
    if (closeBtn && !mCloseListening) {
        mCloseToken = closeBtn->onClick.AddListener([this] { cbClose(); });
        mCloseListening = true;
    }
    mbInit = true;
}

void DebugMenu::Shutdown() {
    // Custom entries hear Close first, while their rows are still in place.
    OnClose();
    if (closeBtn && mCloseListening)
        closeBtn->onClick.RemoveListener(mCloseToken);
    mCloseListening = false;
    mbInit = false;
}

void DebugMenu::cbClose() {
    Shutdown();
    // The application normally closes the menu. Without one the menu hides itself, and OnDisable
    // then stops the polling.
    if (auto* app = ApplicationManager::Instance())
        app->CloseDebugMenu();
    else
        gameObject().SetActive(false);
}

void DebugMenu::OnEnable() {
    // The object can be enabled before Initialize has built the rows. BuildDebugItemFields makes
    // the same two calls at its end, so nothing is missed by returning here.
    if (!builtDebugItems)
        return;
    StartDebugLabelPolling();
    OnOpenInitialValue();
}

void DebugMenu::OnDisable() { StopDebugLabelPolling(); }

void DebugMenu::BuildDebugItemFields() {
    DebugManager* registry = ApplicationManager::DebugMan();
    if (!registry || !debugItemFieldTemplate || !scrollViewContent)
        return;
    for (const auto& entry : registry->Items()) {
        IDebugItem* item = entry.get();
        Engine::GameObject* row = Engine::Instantiate(*debugItemFieldTemplate, &scrollViewContent->gameObject());
        row->SetName(item->Label());
        row->SetActive(true);
        // Widgets are found by child name, so the template must keep the names "Text",
        // "InputField", "Button" and "Label". A child that is absent gives null and its step is
        // skipped.
        auto child = [row](const char* name) { return row->FindChild(name); };
        if (auto* text = child("Text"); text && text->GetComponent<Engine::TextLabel>())
            text->GetComponent<Engine::TextLabel>()->SetText(item->Label());
        Engine::GameObject* inputObject = child("InputField");
        Engine::GameObject* buttonObject = child("Button");
        Engine::GameObject* labelObject = child("Label");
        auto* input = inputObject ? inputObject->GetComponent<Engine::InputField>() : nullptr;
        auto* button = buttonObject ? buttonObject->GetComponent<Engine::Button>() : nullptr;
        auto* buttonText = buttonObject ? buttonObject->GetComponentInChildren<Engine::TextLabel>(true) : nullptr;
        auto* label = labelObject ? labelObject->GetComponent<Engine::TextLabel>() : nullptr;
        // Rows start with the input field alone, which is what a value entry needs; the branches
        // below switch on what the other kinds use.
        if (labelObject)
            labelObject->SetActive(false);
        if (buttonObject)
            buttonObject->SetActive(false);

        if (auto* value = dynamic_cast<IDebugValueItem*>(item)) {
            if (input) {
                // Set without notification, so filling the field does not count as an edit.
                input->SetTextWithoutNotify(value->ValueText());
                input->onEndEdit.AddListener([value](const std::string& text) { value->EndEdit(text); });
                value->SetInputUI(input);
            }
        } else if (auto* press = dynamic_cast<DebugButton*>(item)) {
            if (inputObject)
                inputObject->SetActive(false);
            if (buttonObject)
                buttonObject->SetActive(true);
            press->SetButtonTextUI(buttonText);
            if (buttonText)
                buttonText->SetText(press->Value());
            if (button)
                button->onClick.AddListener([press] {
                    // The callback is looked up at the press and not when the row is built, so one
                    // replaced in between is the one that runs.
                    if (press->Callback())
                        press->Callback()();
                });
        } else if (auto* shown = dynamic_cast<DebugLabel*>(item)) {
            if (inputObject)
                inputObject->SetActive(false);
            if (labelObject)
                labelObject->SetActive(true);
            shown->SetTextUI(label);
        } else if (auto* custom = dynamic_cast<DebugCustom*>(item)) {
            // Setup has to come before Init, since the callback reaches the row's widgets through
            // the entry.
            custom->Setup(*row);
            if (custom->GetCallback())
                custom->GetCallback()(*custom, ItemState::Init);
        }
        row->transform().SetLocalScale(Engine::Vector3::One());
    }
    // Needed when the menu was already active: OnEnable has then returned early for lack of rows
    // and will not run again by itself.
    StartDebugLabelPolling();
    OnOpenInitialValue();
}

void DebugMenu::StopDebugLabelPolling() {
    for (const auto& handle : mPolling)
        StopRoutine(handle);
    mPolling.clear();
}

void DebugMenu::StartDebugLabelPolling() {
    // Stopping first keeps one routine per entry when this is called twice, as after building and
    // again on enabling.
    StopDebugLabelPolling();
    DebugManager* registry = ApplicationManager::DebugMan();
    // An inactive menu starts nothing here; OnEnable calls again once it is shown.
    if (!registry || !gameObject().activeInHierarchy())
        return;
    for (const auto& entry : registry->Items()) {
        if (auto* label = dynamic_cast<DebugLabel*>(entry.get())) {
            // A negative rate means the label is not polled. Zero polls it each frame, and a rate
            // of 1 once a second, through Wait.
            if (label->RefreshRate() >= 0 && label->TextUI())
                mPolling.push_back(StartRoutine(LabelRefresh(label)));
        } else if (auto* custom = dynamic_cast<DebugCustom*>(entry.get())) {
            if (custom->GetCallback() && custom->RefreshRate() >= 0)
                mPolling.push_back(StartRoutine(CustomRefresh(custom)));
        }
    }
}

Engine::Routine DebugMenu::LabelRefresh(DebugLabel* label) {
    // Has no end of its own and runs until StopDebugLabelPolling stops it. The text is filled
    // before the first wait so the label is not blank for a whole interval, and the rate is read
    // again each round.
    while (true) {
        if (label->Callback() && label->TextUI())
            label->Callback()(*label->TextUI());
        co_await Wait(static_cast<float>(label->RefreshRate()));
    }
}

Engine::Routine DebugMenu::CustomRefresh(DebugCustom* custom) {
    while (true) {
        // Waits first, unlike LabelRefresh, because OnOpenInitialValue already sends Open when
        // polling starts.
        co_await Wait(custom->RefreshRate());
        custom->GetCallback()(*custom, ItemState::Update);
    }
}

void DebugMenu::OnOpenInitialValue() {
    DebugManager* registry = ApplicationManager::DebugMan();
    if (!registry)
        return;
    for (const auto& entry : registry->Items()) {
        // Values are read again from their getters, as the game may have changed them since the
        // menu was last shown. Labels are left out because their routine fills them at once.
        if (auto* value = dynamic_cast<IDebugValueItem*>(entry.get()))
            value->RefreshFromGetter();
        else if (auto* custom = dynamic_cast<DebugCustom*>(entry.get()); custom && custom->GetCallback())
            custom->GetCallback()(*custom, ItemState::Open);
    }
}

void DebugMenu::OnClose() {
    DebugManager* registry = ApplicationManager::DebugMan();
    if (!registry)
        return;
    for (const auto& entry : registry->Items())
        if (auto* custom = dynamic_cast<DebugCustom*>(entry.get()); custom && custom->GetCallback())
            custom->GetCallback()(*custom, ItemState::Close);
}

void DebugMenu::DestroyDebugItems() {
    if (!scrollViewContent)
        return;
    // A copy of the child list, so that destroying rows cannot disturb the loop.
    const auto rows = scrollViewContent->gameObject().children();
    for (auto* row : rows)
        Engine::Object::Destroy(row);
}

// Finds a row by the name given when it was built, the entry's label. With duplicate labels the
// first row wins, and before the rows are built the result is null.
Engine::GameObject* DebugMenu::FindRow(const std::string& label) const {
    if (!builtDebugItems || !scrollViewContent)
        return nullptr;
    for (auto* row : scrollViewContent->gameObject().children())
        if (row->name() == label)
            return row;
    return nullptr;
}

} // namespace Talvorin
