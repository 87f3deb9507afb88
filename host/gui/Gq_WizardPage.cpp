#include "gui/Gq_WizardPage.h"

#include <QWidget>

Gq_WizardPage::Gq_WizardPage(QObject* parent) : QObject(parent) {}

// The widget may already be gone with the window that showed it; the guarded
// pointer then reads null and there is nothing left to delete.
Gq_WizardPage::~Gq_WizardPage()
{
    delete widget_.data();
}

void Gq_WizardPage::setPageWidget(QWidget* widget)
{
    buildAsked_ = true;
    if (widget_ == widget)
        return;
    delete widget_.data();
    widget_ = widget;
}

// Built once: a form the window has since deleted stays gone.
QWidget* Gq_WizardPage::pageWidget() const
{
    if (!widget_ && !buildAsked_) {
        auto* self = const_cast<Gq_WizardPage*>(this);
        self->buildAsked_ = true;
        self->setPageWidget(self->buildPageWidget());
    }
    return widget_;
}
