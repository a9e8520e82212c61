// The program's entry: the heap is set up for drawing and the messages
// locale is fixed for the player's web view before the toolkit starts, then
// the application runs.
#include "app/AppLifeSteps.h"
#include "app/ZoFlashApp.h"

#include "platform/gl/DrawingHeap.h"
#include "platform/player/PlayerControl.h"

wxIMPLEMENT_APP_NO_MAIN(CZoFlashApp);

int main(int argc, char** argv)
{
    NZoGL::PrepareHeapForDrawing();
    NPlayer::PrepareLocaleForPlayer();
    return ExitStatusAfterRun(wxEntry(argc, argv));
}
