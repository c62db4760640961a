# Window files of Velmora; each lives next to the engine of its subsystem.
set(_velmora_root ${PROJECT_SOURCE_DIR}/velmora)
list(APPEND VELMORA_WINDOW_SOURCES
  ${_velmora_root}/shell/session.cpp ${_velmora_root}/shell/session.h
  ${_velmora_root}/shell/icons.cpp ${_velmora_root}/shell/icons.h
  ${_velmora_root}/shell/form_layout.cpp ${_velmora_root}/shell/form_layout.h
  ${_velmora_root}/shell/frmMain.cpp ${_velmora_root}/shell/frmMain.h
  ${_velmora_root}/shell/FrmStart.cpp ${_velmora_root}/shell/FrmStart.h
  ${_velmora_root}/shell/FrmInfo.cpp ${_velmora_root}/shell/FrmInfo.h
  ${_velmora_root}/shell/FrmTypCh.cpp ${_velmora_root}/shell/FrmTypCh.h
  ${_velmora_root}/model/FrmObl.cpp ${_velmora_root}/model/FrmObl.h
  ${_velmora_root}/dataentry/FrmDane.cpp ${_velmora_root}/dataentry/FrmDane.h
  ${_velmora_root}/charts/ChartWindow.cpp ${_velmora_root}/charts/ChartWindow.h
  ${_velmora_root}/charts/FrmDrukuj.cpp ${_velmora_root}/charts/FrmDrukuj.h
)
