#pragma once
// The Phase Example dialog: a picture of how an output's phase sets its
// edges against the input clock. It holds no settings and changes nothing.

#include "gui/Gq_Dialog.h"

class Tsy_PLLOCSGui;
class Tsy_PhaseImageDlgUI_Imp;

class Tsy_PhaseImageDlgGui : public Gq_Dialog {
    Q_OBJECT
public:
    explicit Tsy_PhaseImageDlgGui(Tsy_PLLOCSGui* opener, QWidget* parent = nullptr);

    Tsy_PhaseImageDlgUI_Imp* form() const { return form_; }

public slots:
    void onOk();
    void onMoreInfo();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fetchPicture();

    Tsy_PLLOCSGui* opener_;
    Tsy_PhaseImageDlgUI_Imp* form_;
};
