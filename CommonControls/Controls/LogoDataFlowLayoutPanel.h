#pragma once
// A flow layout panel that shows one picture box per logo of a host collection. Every picture box
// follows the logo's picture and visibility, and the panel's common SizeMode, PictureBoxSize and
// PicturBoxMargin, by binding. With CenterImage each box is sized once from its logo (the logo's
// width across a horizontal flow, its height down a vertical one) and no longer follows
// PictureBoxSize.
//
// Changes inside the collection after it was set are not followed: the host sets it anew.
#include <memory>

#include "Host/Services/LogoData.h"
#include "Toolkit/FlowLayoutPanel.h"
#include "Toolkit/ObservableCollection.h"
#include "Toolkit/PictureBox.h"
#include "Toolkit/PropertyChanged.h"

namespace CommonControls {

class LogoDataFlowLayoutPanel final : public Toolkit::FlowLayoutPanel, public Toolkit::INotifyPropertyChanged {
public:
    using LogoCollection = Toolkit::ObservableCollection<std::shared_ptr<Host::LogoData>>;

    LogoDataFlowLayoutPanel();
    ~LogoDataFlowLayoutPanel() override;
    using FlowLayoutPanel::Dispose;

    // The logos shown (shared with the host; kept while boxes read them). A different
    // collection rebuilds the picture boxes; null removes them.
    const std::shared_ptr<LogoCollection>& DataSource() const { return m_dataSource; }
    void SetDataSource(std::shared_ptr<LogoCollection> value);

    // Each set raises PropertyChanged with the property's name, also when the value is unchanged.
    Toolkit::Padding PicturBoxMargin() const { return m_picturBoxMargin; }
    void SetPicturBoxMargin(Toolkit::Padding value);
    Toolkit::PictureBoxSizeMode SizeMode() const { return m_sizeMode; }
    void SetSizeMode(Toolkit::PictureBoxSizeMode value);
    Toolkit::Size PictureBoxSize() const { return m_pictureBoxSize; }
    void SetPictureBoxSize(Toolkit::Size value);

protected:
    virtual void OnPropertyChanged(Toolkit::PropertyChangedEventArgs& e);
    void Dispose(bool disposing) override;

private:
    void Changed(const char* name);
    void RemovePictureBoxes();
    void AddPictureBox(Host::LogoData& logo);

    std::shared_ptr<LogoCollection> m_dataSource;
    Toolkit::Padding m_picturBoxMargin;
    Toolkit::PictureBoxSizeMode m_sizeMode = Toolkit::PictureBoxSizeMode::Normal;
    Toolkit::Size m_pictureBoxSize;
};

}  // namespace CommonControls
