/*
 * Fills a text row with its label text and background colour; either reference may be unset, and
 * then that part is skipped.
 */
#include "ui/TextRowWidget.h"

#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Talvorin {

void TextRowWidget::Setup(const std::string& text, Engine::Color colour) {
    if (labelField) {
        labelField->SetText(text);
    }
    if (bg) {
        bg->SetColor(colour);
    }
}

void TextRowWidget::VisitReferences(Engine::ReferenceVisitor& visitor) { visitor.Visit(labelField, bg); }

} // namespace Talvorin
