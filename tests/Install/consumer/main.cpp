// Builds a small model with the host's sample library and shows it in a grid view.
#include <cstdio>

#include "CommonControls/GridView3D/GridView3D.h"
#include "Host/Builders/SampleLibraryBuilder.h"
#include "Toolkit/Application.h"

int main(int argc, char** argv) {
    Toolkit::Application::Initialize(argc, argv);
    int items = 0;
    {
        CommonControls::GridView3D view;
        Host::SampleLibraryBuilder builder({.TableCount = 2, .Columns = 4, .Rows = 3, .VaryTableSizes = false, .SpanningColumns = false});
        std::shared_ptr<Host::GridView3DTableGroupList> model = builder.Build(view);
        view.AttachTableGroupList(model);
        items = static_cast<int>(model->ItemCount());
    }
    Toolkit::Application::Shutdown();
    std::printf("items=%d\n", items);
    return items == 24 ? 0 : 1;
}
