/*
 * Carries texts between the engine and the toolkit's controls: what is typed is cut at its first
 * NUL on the way in, and engine bytes go through ShownText on the way out.
 */
#include "ui/engine_controls.h"

#include "base/display_text.h"

namespace tolvane {

std::string EngineEdit::Typed() const { return std::string(UpToNul(Text())); }

std::string EngineEdit::TypedFileName() const { return std::string(UpToNul(FileName())); }

void EngineEdit::Show(std::string_view bytes) { SetText(ShownText(bytes)); }

void EngineListBox::Clear() { ResetContent(); }

void EngineListBox::Append(std::string_view line) { AddString(ShownText(line)); }

toolkit::Message BoxOf(const Message& message, toolkit::MessageButtons buttons) {
  // A kind that is neither Error nor Information gets the Warning icon.
  const toolkit::MessageIcon icon = message.kind == MessageKind::Error ? toolkit::MessageIcon::Error
                                    : message.kind == MessageKind::Information
                                        ? toolkit::MessageIcon::Information
                                        : toolkit::MessageIcon::Warning;
  return {message.text, message.caption, icon, buttons};
}

}  // namespace tolvane
