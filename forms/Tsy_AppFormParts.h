#pragma once
// Building blocks of the application pages' forms: named controls, and a
// pair of radio buttons that exclude only each other.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QString>

namespace Tsy_AppForm {

template <typename T>
T* Named(QWidget* parent, const char* name)
{
    T* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Two radio buttons under a caption, in a button group of their own so that
// they exclude each other and no other button of the form.
struct RadioPair {
    QLabel* caption = nullptr;
    QRadioButton* first = nullptr;
    QRadioButton* second = nullptr;
    QButtonGroup* group = nullptr;
};
RadioPair MakeRadioPair(QWidget* parent, const char* captionName, const char* firstName, const char* secondName);

} // namespace Tsy_AppForm
