/*
 * Builds a captioned pair of radio buttons on one parent and gives the pair a button group of its
 * own, also owned by that parent.
 */
#include "Tsy_AppFormParts.h"

#include <QHBoxLayout>

namespace Tsy_AppForm {

RadioPair MakeRadioPair(QWidget* parent, const char* captionName, const char* firstName, const char* secondName)
{
    RadioPair pair;
    pair.caption = Named<QLabel>(parent, captionName);
    pair.first = Named<QRadioButton>(parent, firstName);
    pair.second = Named<QRadioButton>(parent, secondName);
    pair.group = new QButtonGroup(parent);
    // Ids 0 and 1 let checkedId() tell which button of the pair is chosen, or -1 while neither is.
    pair.group->addButton(pair.first, 0);
    pair.group->addButton(pair.second, 1);
    return pair;
}

} // namespace Tsy_AppForm
