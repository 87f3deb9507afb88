#pragma once
// Moving text between the wizard's data and a form: the conversions every
// controller needs, and the combo-box chores several forms share. Only the
// GUI side includes this; logic classes never see a widget.

#include "db/Tsy_WizData.h"
#include "port/StringBase.h"

#include <QApplication>
#include <QComboBox>
#include <QString>

namespace Gq {

inline QString ToQString(const StringBase& text)
{
    return QString::fromStdString(text.str());
}

inline StringBase FromQString(const QString& text)
{
    return StringBase(text.toStdString());
}

// Widgets need a running QApplication; without one no form can be made.
inline bool CanMakeWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

inline void FillComboBox(QComboBox* combo, const Tsy_StrArray& items)
{
    if (!combo)
        return;
    combo->clear();
    for (const StringBase& item : items.Items())
        combo->addItem(ToQString(item));
}

// Selects the entry with that text (case ignored); false when none.
inline bool SelectComboText(QComboBox* combo, const StringBase& text)
{
    if (!combo)
        return false;
    int index = combo->findText(ToQString(text), Qt::MatchFixedString);
    if (index < 0)
        return false;
    combo->setCurrentIndex(index);
    return true;
}

} // namespace Gq
