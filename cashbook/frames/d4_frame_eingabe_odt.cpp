/*
 * Builds the frame and hangs it into the sheet's layout, giving the sheet a margin-free one if it
 * has none; without a sheet the frame stays unplaced.
 */
#include "cashbook/frames/d4_frame_eingabe_odt.h"

#include "base/fb/abstract_data_set.h"

#include <QLayout>
#include <QVBoxLayout>

Td4FrameEingabeODT::Td4FrameEingabeODT(QWidget* sheet, fb::AbstractDataSet* dataSource,
                                       int ownerValue)
    : TZymFrame(sheet), dataSource_(dataSource), ownerValue_(ownerValue)
{
    if (!sheet)
        return;
    if (!sheet->layout()) {
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    sheet->layout()->addWidget(this);
}
