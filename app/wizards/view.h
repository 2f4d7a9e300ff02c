#pragma once
// The G-code generators' windows as their models drive them through gScreen
// (app/screen.h): the view shows the model, calls its handlers as the
// operator works it and closes when the model asks.

namespace qv {

class DxfImportWindow;  // app/wizards/dxf/dxf_import_window.h
class DxfFinalWindow;   // app/wizards/dxf/dxf_final_window.h

// frmDXF, modal over the main window. Returns when it has closed.
class DxfImportView {
public:
    virtual ~DxfImportView() = default;
    virtual void ShowModal(DxfImportWindow& window) = 0;
};

// frmDXFfinal, modal over frmDXF. Returns when it has closed.
class DxfFinalView {
public:
    virtual ~DxfFinalView() = default;
    virtual void ShowModal(DxfFinalWindow& window) = 0;
};

}  // namespace qv
