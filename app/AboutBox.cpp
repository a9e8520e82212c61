#include "app/AboutBox.h"
#include "app/AboutMovie.h"

#include "view/preview/SwfViewer.h"
#include "foundation/base/Environment.h"

#include "foundation/base/AtomicFileWrite.h"

namespace
{

bool WriteMovie(const wxString& path)
{
    return WriteFileAtomically(path, [](wxOutputStream& out) {
               out.Write(NAboutMovie::kBytes, NAboutMovie::kSize);
               return out.LastWrite() == NAboutMovie::kSize;
           }) == EFileWriteResult::kWritten;
}

}  // namespace

void ShowAboutBox(wxWindow* parent)
{
    // The creator made the file empty, exclusively and private; it is gone
    // when the dialog has closed.
    zowx::zoTempFileCreator temp;
    const wxString movie = temp.Create("swf", true);
    if (movie.empty() || !WriteMovie(movie))
        return;
    CSwfViewer().ShowAboutMovie(parent, movie, NAboutMovie::kWidth, NAboutMovie::kHeight);
}
