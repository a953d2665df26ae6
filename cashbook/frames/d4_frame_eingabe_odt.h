#pragma once

#include "framework/forms/zym_frame.h"

#include <QPointer>

namespace fb {
class AbstractDataSet;
}

// A frame placed on a tab sheet of another input frame whose row it edits: its data controls
// are bound to the data source it is given. Create builds it and runs Init, where a descendant
// binds its controls and fills its lists.
class Td4FrameEingabeODT : public TZymFrame
{
    Q_OBJECT

public:
    template <class Frame>
    static Frame* Create(QWidget* sheet, fb::AbstractDataSet* dataSource, int ownerValue = 0)
    {
        auto* frame = new Frame(sheet, dataSource, ownerValue);
        static_cast<Td4FrameEingabeODT*>(frame)->Init();
        return frame;
    }

    fb::AbstractDataSet* DataSource() const { return dataSource_; }
    int OwnerValue() const { return ownerValue_; }

protected:
    Td4FrameEingabeODT(QWidget* sheet, fb::AbstractDataSet* dataSource, int ownerValue);

    virtual void Init() {}

private:
    QPointer<fb::AbstractDataSet> dataSource_;
    int ownerValue_;
};
