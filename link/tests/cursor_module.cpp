// link_cursor_module.dll holds only the cursor of cursor_module.rc.
