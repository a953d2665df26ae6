#pragma once

#include <functional>

class QWidget;

namespace fb {
class RowChangedError;
class Transaction;
} // namespace fb

// After a save refused because another workstation changed or deleted the row: rolls the form's
// work back, says so and offers to reload. cancel drops the form's edits before reload reads the
// row again; a reload that finds the row gone says so and closes the form.
void QuyOfferReloadOfChangedRow(const fb::RowChangedError& error, fb::Transaction& transaction,
                                QWidget* form, const std::function<void()>& cancel,
                                const std::function<bool()>& reload);
