/*
 * Gives each command a fixed number as a compile-time constant, usable in case labels and static
 * event tables alike. The values rise strictly from 8193 to 8401, so no two commands share one,
 * and they lie above wxID_HIGHEST, clear of the wxWidgets standard ids. The list is ordered by
 * number, so a few commands stand under a heading that does not match their name. Gaps in the
 * numbering carry no name here.
 */
#pragma once
// The program's own command ids: menu and tool commands, and the undo
// commands that have no menu item. Menus, event tables and undo labels
// (UiStrings::GetUndoLabel) use these numbers; the common file, edit and help
// commands use the wxWidgets standard ids (wxID_OPEN, wxID_UNDO, ...).

// Windows and panes.
constexpr int ID_NEW_WINDOW = 8193;
constexpr int ID_CLOSE_WINDOW = 8194;
// First and last of a block of 21 numbers, 8195 to 8215 with both ends counted. No other id here
// falls inside it; a new one must not either.
constexpr int ID_WINDOW_FIRST = 8195;
constexpr int ID_WINDOW_LAST = 8215;
constexpr int ID_PANEL_MATERIAL = 8217;
constexpr int ID_PANEL_PAGE = 8221;
constexpr int ID_PANEL_TIMELINE = 8222;
constexpr int ID_PANEL_PROPERTY_LIBRARY = 8223;
constexpr int ID_PANEL_TOOLBAR = 8226;
constexpr int ID_PANEL_STATUS_BAR = 8227;

// Stage zoom and view options.
constexpr int ID_ZOOM_1_8 = 8229;
// From 8229 to 8235 the ids are consecutive and the scale in the name doubles at each step, so the
// scale is 2 to the power of id - 8232: 8234 gives 4, 8230 gives a quarter. Inserting an id here
// would break that relation.
constexpr int ID_ZOOM_1_4 = 8230;
constexpr int ID_ZOOM_1_2 = 8231;
constexpr int ID_ZOOM_NO_SCALE = 8232;
constexpr int ID_ZOOM_2X = 8233;
constexpr int ID_ZOOM_4X = 8234;
constexpr int ID_ZOOM_8X = 8235;
// Starts after a gap at 8236, outside the run of fixed scales.
constexpr int ID_ZOOM_FIT = 8237;
constexpr int ID_ZOOM_OUT = 8238;
constexpr int ID_ZOOM_IN = 8239;
constexpr int ID_VIEW_MASKED_PART = 8240;
constexpr int ID_VIEW_MASK_EDGE = 8241;
constexpr int ID_ADD_FOLDER = 8242;
constexpr int ID_OPEN_ALL_FOLDERS = 8243;
constexpr int ID_CLOSE_ALL_FOLDERS = 8244;
// Separate numbers from ID_ZOOM_OUT and ID_ZOOM_IN, so a handler can tell the two pairs apart by
// id alone.
constexpr int ID_TIMELINE_ZOOM_OUT = 8245;
constexpr int ID_TIMELINE_ZOOM_IN = 8246;
constexpr int ID_NORMAL_WINDOW = 8247;
constexpr int ID_ENLARGED_WINDOW = 8248;
constexpr int ID_SHOW_GRID = 8249;

// Playback.
constexpr int ID_PLAY_HEAD = 8251;
// Previous comes before next here, while the page commands have next first (8285, then 8286). An
// offset that works for one pair has the wrong sign for the other.
constexpr int ID_PLAY_PREV = 8252;
constexpr int ID_PLAY_NEXT = 8253;
constexpr int ID_PLAY_TAIL = 8254;
constexpr int ID_PLAY_JUMP = 8255;
constexpr int ID_PLAY = 8256;
constexpr int ID_PAUSE = 8257;

// Documents and components.
constexpr int ID_NEW_DOCUMENT = 8259;
constexpr int ID_LOAD_COMPONENT = 8260;
constexpr int ID_PHOTO_WIZARD = 8261;
constexpr int ID_HTML_SOURCE = 8262;
constexpr int ID_SHOW_STARTUP_MENU = 8263;
constexpr int ID_MOVIE_SIZE = 8265;
constexpr int ID_BACK_TO_DOCUMENT = 8267;

// Library.
constexpr int ID_NEW_MOVIE_CLIP = 8269;
constexpr int ID_NEW_DRAWING_PAD = 8271;
constexpr int ID_NEW_FLIP_ANIMATION = 8273;
constexpr int ID_DELETE_LIBRARY_ITEM = 8275;
constexpr int ID_SAVE_LIBRARY_ITEM_AS_COMPONENT = 8276;
constexpr int ID_NEW_LIBRARY_ITEM = 8277;

// Pages.
constexpr int ID_NEW_PAGE = 8279;
constexpr int ID_DELETE_PAGE = 8280;
constexpr int ID_SAVE_PAGE_AS_COMPONENT = 8281;
constexpr int ID_REMOVE_BACKGROUND = 8282;
// The replace pair and the plain pair below it run in the same order, next before previous, two
// numbers apart.
constexpr int ID_REPLACE_WITH_NEXT_PAGE = 8283;
constexpr int ID_REPLACE_WITH_PREVIOUS_PAGE = 8284;
constexpr int ID_NEXT_PAGE = 8285;
constexpr int ID_PREVIOUS_PAGE = 8286;
constexpr int ID_PAGE_ACTION = 8288;

// New items.
constexpr int ID_ADD_RECTANGLE = 8291;
constexpr int ID_ADD_CIRCLE = 8292;
constexpr int ID_ADD_POLYGON = 8293;
constexpr int ID_ADD_STAR = 8294;
constexpr int ID_ADD_LINE = 8295;
constexpr int ID_ADD_MOVIE_CLIP = 8296;
constexpr int ID_ADD_TEXT = 8298;
constexpr int ID_ADD_IMAGE = 8299;
constexpr int ID_ADD_SOUND = 8300;
constexpr int ID_ADD_VIDEO = 8301;
constexpr int ID_ADD_PENCIL = 8302;
constexpr int ID_ADD_PEN = 8303;
constexpr int ID_ADD_ADDRESSEE_ITEM = 8304;
constexpr int ID_ADD_MESSAGE_ITEM = 8305;

// Items.
constexpr int ID_DELETE_ITEM = 8306;
constexpr int ID_GROUP = 8307;
constexpr int ID_UNGROUP = 8308;
constexpr int ID_MASK = 8310;
constexpr int ID_ITEM_ACTION = 8311;
constexpr int ID_EDIT_TEXT = 8312;
constexpr int ID_EDIT_VARIABLE_ITEM = 8313;
constexpr int ID_RESTORE_SIZE = 8315;
constexpr int ID_ALIGN_LEFT = 8318;
constexpr int ID_ALIGN_CENTER_HORIZONTAL = 8319;
constexpr int ID_ALIGN_RIGHT = 8320;
constexpr int ID_ALIGN_TOP = 8321;
constexpr int ID_ALIGN_CENTER_VERTICAL = 8322;
constexpr int ID_ALIGN_BOTTOM = 8323;
// Vertical comes before horizontal here, the reverse of the centre commands above. The distance is
// 2 for vertical (8322 to 8324) but 6 for horizontal (8319 to 8325), so map these ids by name and
// not by a common offset.
constexpr int ID_ALIGN_PAGE_CENTER_VERTICAL = 8324;
constexpr int ID_ALIGN_PAGE_CENTER_HORIZONTAL = 8325;
constexpr int ID_EQUAL_SPACING_HORIZONTAL = 8326;
constexpr int ID_EQUAL_SPACING_VERTICAL = 8327;
// The four stacking commands are consecutive and run from the front to the back.
constexpr int ID_BRING_TO_FRONT = 8331;
constexpr int ID_BRING_FORWARD = 8332;
constexpr int ID_BRING_BACKWARD = 8333;
constexpr int ID_BRING_TO_BACK = 8334;
constexpr int ID_SEQUENTIAL_ORDER = 8336;
constexpr int ID_INVERT_ORDER = 8337;

// Animation.
constexpr int ID_ADD_ANIMATION = 8339;
constexpr int ID_ADD_MOVE_STRAIGHT = 8341;
constexpr int ID_ADD_FADE_IN = 8342;
constexpr int ID_ADD_FADE_OUT = 8343;
constexpr int ID_ADD_SPECIAL_EFFECT = 8344;

// Drawing tools.
constexpr int ID_MOUSE_MODE = 8347;
constexpr int ID_TOOL_SELECT = 8348;
// The numbers 8349 to 8359 between this and ID_TOOL_SELECT have no name in this list. Before
// giving one out, search for arithmetic on the ids at either end.
constexpr int ID_TOOL_STAR = 8360;
constexpr int ID_DRAW_REPEAT = 8362;
constexpr int ID_TOOL_OPTIONS = 8363;
constexpr int ID_ADD_ITEM_FROM_FILE = 8364;

// Preview, publishing, upload.
constexpr int ID_PREVIEW_ALL = 8366;
constexpr int ID_PREVIEW_PAGE = 8367;
constexpr int ID_PREVIEW_MOVIE_CLIP = 8368;
constexpr int ID_PREVIEW_DRAWING_PAD = 8369;
constexpr int ID_PREVIEW_FLIP_ANIMATION = 8370;
constexpr int ID_PUBLISH = 8371;
constexpr int ID_UPLOAD = 8374;
// Placed by number; the other animation commands are at 8339 to 8344.
constexpr int ID_ANIMATION_PROPERTIES = 8375;
constexpr int ID_ANIMATION_REMOVE = 8376;

// Undo commands without a menu item of their own.
constexpr int ID_CMD_CHANGE_PROPERTY = 8378;
constexpr int ID_CMD_SET_TIMELINE = 8379;
constexpr int ID_CMD_CHANGE_ITEM_ORDER = 8380;
constexpr int ID_CMD_PASTE_LIBRARY_OBJECT = 8381;
constexpr int ID_CMD_PASTE_PAGE = 8382;
constexpr int ID_CMD_PASTE_ITEM = 8383;
constexpr int ID_CMD_PASTE_EFFECT = 8384;
constexpr int ID_CMD_CHANGE_SIZE_AND_ANGLE = 8385;
constexpr int ID_CMD_SET_VARIABLES = 8386;
// In the undo group although its name lacks the CMD part, as do ID_EDITING_DOCUMENT, ID_GO_TO_PAGE
// and ID_COMMIT_PROPERTIES, so the prefix is no test for membership.
constexpr int ID_ADD_MATERIAL_ITEM = 8387;
constexpr int ID_EDITING_DOCUMENT = 8388;
constexpr int ID_CMD_FINE_ADJUST_ITEM = 8389;
constexpr int ID_CMD_COPY_ITEM = 8390;
constexpr int ID_CMD_REPLACE_PAGES = 8391;
constexpr int ID_GO_TO_PAGE = 8392;
constexpr int ID_COMMIT_PROPERTIES = 8393;
// The snapshot of a new drawing-pad page, submitted while the views show the
// page: it refreshes the views and never becomes an undo step.
constexpr int ID_CMD_PRESCENE_SNAPSHOT = 8394;

// Grid, help and web pages.
constexpr int ID_SNAP_TO_GRID = 8395;
constexpr int ID_GRID_SETTINGS = 8396;
constexpr int ID_PRODUCT_WEB_PAGE = 8397;
constexpr int ID_SUPPORT_WEB_PAGE = 8398;
constexpr int ID_SERVICE_WEB_PAGE = 8399;
constexpr int ID_CHECK_UPDATES = 8400;
// The highest id; numbers from 8402 on collide with nothing above.
constexpr int ID_IMPORTANT_INFORMATION = 8401;
