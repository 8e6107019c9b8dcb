#include "ui/engine_controls.h"

#include "results/display_text.h"

namespace tolvane {
namespace {

std::string Shown(std::string_view bytes) { return DisplayUtf8(UpToNul(bytes)); }

}  // namespace

std::string EngineEdit::Typed() const { return std::string(UpToNul(Text())); }

std::string EngineEdit::TypedFileName() const { return std::string(UpToNul(FileName())); }

void EngineEdit::Show(std::string_view bytes) { SetText(Shown(bytes)); }

void EngineListBox::Clear() { ResetContent(); }

void EngineListBox::Append(const std::string& line) { AddString(Shown(line)); }

}  // namespace tolvane
