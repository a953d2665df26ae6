#pragma once

#include <QString>

// The three plain boxes of the string library, shown through the program's message sink.
// The box shows its text as plain text, so an "&" appears as it is.

void ShowInfo(const QString& message);
void ShowError(const QString& message);
// Yes and No, with No as the default button when `noIsDefault`; true for Yes.
bool AskYesNo(const QString& message, bool noIsDefault);
