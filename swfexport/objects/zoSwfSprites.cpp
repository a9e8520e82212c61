/*
 * Writes sprites as DefineMovieClip tags: an empty clip, a clip that places a list of item states,
 * a clip that scales a text field into a box, and a clip whose content is built as a nested movie.
 * Apart from the nested build, a Define gathers control tags, ends them with ShowFrame and hands
 * them to WriteSprite, which assigns the identifier. Objects inside a clip have to be defined
 * before the clip, because those without an identifier are left out. The text clip adds scripts
 * after its placement that find the clip by a name made from its identifier.
 */
#include "swfexport/objects/zoSwfSprites.h"

#include "model/core/ZoObj.h"
#include "model/props/PropSchema.h"
#include "platform/swfkit/FSActions.h"
#include "platform/swfkit/FSException.h"
#include "swfexport/objects/ASCompiler.h"
#include "swfexport/objects/zoSwfText.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
    // Matches no NFillType value, so BuildFillStyle yields no fill for a sprite.
    const int kNoFill = 0xFF;
    const int kFirstVersionWithPlaceObject3 = 8;
    const int kLastVersionWithoutFitScripts = 5;
    const char* const kFieldName = "txtfield";
    const int kHundred = 100;

    // An inner placement of a one-frame sprite: depth, identifier, matrix and
    // an identity colour transform, nothing else.
    transform::FSMovieObjectPtr InnerPlacement(int version, int depth, int identifier,
                                               const transform::FSCoordTransform& matrix, const std::string& name)
    {
        std::shared_ptr<transform::FSPlaceObject2> place;
        // PlaceObject3 came with SWF 8, so lower versions get the older tag.
        if (version < kFirstVersionWithPlaceObject3)
            place = std::make_shared<transform::FSPlaceObject2>(identifier, depth);
        else
            place = std::make_shared<transform::FSPlaceObject3>(identifier, depth);
        place->setTransform(matrix);
        place->setColorTransform(transform::FSColorTransform());
        if (!name.empty())
            place->setName(name);
        return place;
    }

    transform::FSBounds Truncated(const SDoubleRect& r)
    {
        // The far edges are truncated as sums, not as separate sizes: x 10.6 with width 5.6 runs
        // from 10 to 16, six units wide. Negative values move toward zero.
        return transform::FSBounds(static_cast<int>(std::trunc(r.x)), static_cast<int>(std::trunc(r.y)),
                                   static_cast<int>(std::trunc(r.x + r.w)), static_cast<int>(std::trunc(r.y + r.h)));
    }

    SDoubleRect Union(const SDoubleRect& a, const SDoubleRect& b)
    {
        const double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        const double x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
        // The size is taken back from the outer edges: {0, 0, 10, 10} and {5, -5, 10, 10} give {0,
        // -5, 15, 15}.
        return SDoubleRect{x0, y0, x1 - x0, y1 - y0};
    }

    // The chain entry of a nested build, taken off again however the build ends.
    class CChainEntry
    {
    public:
        CChainEntry(std::vector<const CZoObj*>& chain, const CZoObj* owner) : m_chain(chain) { m_chain.push_back(owner); }
        ~CChainEntry() { m_chain.pop_back(); }
        // A copy would pop the chain a second time, so copying is ruled out.
        CChainEntry(const CChainEntry&) = delete;
        CChainEntry& operator=(const CChainEntry&) = delete;

    private:
        std::vector<const CZoObj*>& m_chain;
    };
}

zoSwfSprite::zoSwfSprite(int width, int height) : zoSwfShape(0, 0, width, height)
{
    m_fillType = kNoFill;
}

void zoSwfSprite::WriteSprite(SwfTagList& tags, zoSwfMovie& movie, std::vector<transform::FSMovieObjectPtr> control)
{
    tags.push_back(std::make_shared<transform::FSDefineMovieClip>(AssignIdentifier(movie), std::move(control)));
    m_defined = true;
}

void zoSwfNoShapeClip::Define(SwfTagList& tags, zoSwfMovie& movie, int)
{
    if (m_defined)
        return;
    WriteSprite(tags, movie, {std::make_shared<transform::FSShowFrame>()});
}

void zoSwfOneFrameClip::AddState(const SItemExportStatePtr& state)
{
    m_states.push_back(state);
    // Recomputed over the whole list at each addition, starting from the first state rather than
    // an empty rectangle, which would pull the origin (0, 0) into the bounds. Truncation waits
    // until the end so that fractions do not add up.
    SDoubleRect all = m_states.front()->GetTransformedBounds();
    for (const SItemExportStatePtr& s : m_states)
        all = Union(all, s->GetTransformedBounds());
    m_bounds = Truncated(all);
}

void zoSwfOneFrameClip::Define(SwfTagList& tags, zoSwfMovie& movie, int)
{
    if (m_defined)
        return;
    const int version = movie.GetRootSwfVersion();
    std::vector<transform::FSMovieObjectPtr> control;
    int depth = 1;
    for (const SItemExportStatePtr& state : m_states)
    {
        if (state->object && state->object->GetIdentifier() >= 0)
            control.push_back(InnerPlacement(version, depth, state->object->GetIdentifier(),
                                             state->transform.ToCoordTransform(), std::string()));
        // Advances for skipped states too, so a depth equals the state's position in the list: if
        // the second of three has no identifier, the others stay at depths 1 and 3. Later states
        // lie on top.
        ++depth;
    }
    control.push_back(std::make_shared<transform::FSShowFrame>());
    WriteSprite(tags, movie, std::move(control));
}

void zoSwfOneFrameDynClip::SetTextState(const SItemExportStatePtr& state)
{
    m_textState = state;
    m_bounds = Truncated(state->GetTransformedBounds());
}

std::string zoSwfOneFrameDynClip::GetPlacedName() const
{
    // Holds once Define has assigned the identifier: 17 gives "movie17".
    return "movie" + std::to_string(m_identifier);
}

void zoSwfOneFrameDynClip::Define(SwfTagList& tags, zoSwfMovie& movie, int)
{
    if (m_defined)
        return;
    std::vector<transform::FSMovieObjectPtr> control;
    // The field sits at depth 1 with an identity matrix, so the state's own transform is not
    // applied inside the clip. It needs the name kFieldName because the scripts written by Place
    // address it as txtfield.
    if (m_textState && m_textState->object && m_textState->object->GetIdentifier() >= 0)
        control.push_back(InnerPlacement(movie.GetRootSwfVersion(), 1, m_textState->object->GetIdentifier(),
                                         transform::FSCoordTransform(), kFieldName));
    control.push_back(std::make_shared<transform::FSShowFrame>());
    WriteSprite(tags, movie, std::move(control));
}

void zoSwfOneFrameDynClip::Place(SwfTagList& tags, zoSwfMovie& movie)
{
    // Without an identifier there is neither a clip to place nor a name for the scripts.
    if (m_identifier < 0)
        return;
    const std::string name = GetPlacedName();
    const wxString saved = m_instanceName;
    // Put in for the duration of the base call, so that the placement can carry the generated name
    // the scripts look up; the object's own name is restored afterwards.
    m_instanceName = wxString::FromUTF8(name);
    zoSwfObject::Place(tags, movie);
    m_instanceName = saved;
    if (movie.GetRootSwfVersion() <= kLastVersionWithoutFitScripts)
        return;

    // The box the field is fitted into: the second and third of the three
    // doubles the six layout words hold.
    double box[3] = {0, 0, 0};
    // If the state is missing or its object is not a dynamic text, the box stays at zeros. The
    // bytes are copied because the layout is stored as words and not as doubles.
    if (const auto* field = m_textState ? dynamic_cast<const zoSwfDynamicText*>(m_textState->object.get()) : nullptr)
        std::memcpy(box, field->GetLayout().data(), sizeof box);
    const auto truncated = [](double v) {
        // Converting a double that is infinite, NaN or too large to int32_t is undefined, so such
        // values become 0.
        return std::isfinite(v) && std::fabs(v) < 2147483647.0 ? static_cast<int32_t>(std::trunc(v)) : 0;
    };
    auto values = std::make_shared<transform::FSDoAction>();
    const std::pair<const char*, int32_t> variables[] = {
        {":boundX", truncated(box[1])}, {":boundY", truncated(box[2])}, {":hundred", kHundred}};
    // SetVariable takes the value from the top of the stack and the name below it, hence the order
    // of the pushes. "movie17:boundX" names the variable boundX inside the clip movie17. These
    // actions have to precede the fit scripts, which read all three variables.
    for (const auto& v : variables)
    {
        transform::FSPush key;
        key.add(name + v.first);
        values->add(key);
        transform::FSPush value;
        value.add(v.second);
        values->add(value);
        values->add(transform::FSAction(transform::FSAction::SetVariable));
    }
    tags.push_back(values);

    // Fits the height first, then the width if that is too large, keeping the proportions. A field
    // of 200 by 50 in a box of 100 by 40 starts with newY 40 and newX 160; since 160 exceeds 100,
    // newX becomes 100 and newY 50 * 100 / 200 = 25, and both scales come out at 50 percent.
    const char* const kFitScripts[] = {
        "this.%1%.txtX = this.%1%.txtfield._width;",
        "this.%1%.txtY = this.%1%.txtfield._height;",
        "this.%1%.newY = this.%1%.boundY;",
        "this.%1%.newX = ( this.%1%.newY * this.%1%.txtX ) / this.%1%.txtY;",
        ("if ( this.%1%.newX > this.%1%.boundX ) { this.%1%.newX = this.%1%.boundX; this.%1%.newY = ( this.%1%.txtY * "
         "this.%1%.newX ) / this.%1%.txtX; };;"),
        "this.%1%.txtfield._xscale = ( this.%1%.newX * this.%1%.hundred ) / this.%1%.txtX;",
        "this.%1%.txtfield._yscale = ( this.%1%.newY * this.%1%.hundred ) / this.%1%.txtY;",
    };
    std::vector<wxString> texts;
    for (const char* text : kFitScripts)
        texts.push_back(wxString::FromUTF8((boost::format(text) % name).str()));
    std::vector<uint8_t> bytes;
    // The tag is added only if compiling succeeds; the variables above are already in the list
    // either way.
    if (ASCompiler(movie.GetRoot()->GetPlayerCode()).CompileScripts(movie, texts, bytes))
        tags.push_back(std::make_shared<transform::FSDoAction>(std::move(bytes)));

    // The field shows its variable, which a frame script often sets only after
    // the field is placed. An empty field measures just its margins (a few
    // pixels), so the fit above would blow it up many times over and take the
    // text far outside its box once it arrives; and on a later placement the
    // fit measures the field at the scale it already has. So the clip fits
    // the field again from its own size at once, leaves an empty field at its
    // own size, and fits it anew each frame its text has changed.
    const char* const kRefitScripts[] = {
        ("this.%1%.refit = function () { var f = this.txtfield; this.fitted = f.text; f._xscale = 100; "
         "f._yscale = 100; if ( f.text != \"\" ) { var x = f._width; var y = f._height; var h = this.boundY; "
         "var w = ( h * x ) / y; if ( w > this.boundX ) { w = this.boundX; h = ( y * w ) / x; } "
         "f._xscale = ( w * this.hundred ) / x; f._yscale = ( h * this.hundred ) / y; } };"),
        "this.%1%.refit();",
        "this.%1%.onEnterFrame = function () { if ( this.txtfield.text != this.fitted ) { this.refit(); } };",
    };
    // Emptied so that the first scripts are not compiled again with the second set.
    texts.clear();
    for (const char* text : kRefitScripts)
        texts.push_back(wxString::FromUTF8((boost::format(text) % name).str()));
    // The vector may have been moved from above, so it is cleared to a known state before reuse.
    bytes.clear();
    if (ASCompiler(movie.GetRoot()->GetPlayerCode()).CompileScripts(movie, texts, bytes))
        tags.push_back(std::make_shared<transform::FSDoAction>(std::move(bytes)));
}

zoSwfMovieClip::zoSwfMovieClip(int width, int height, std::shared_ptr<CZoObj> owner, std::shared_ptr<CZoDocRoot> document)
    : zoSwfSprite(width, height), m_owner(std::move(owner)), m_document(std::move(document))
{
}

void zoSwfMovieClip::Define(SwfTagList& tags, zoSwfMovie& movie, int nesting)
{
    if (m_defined)
        return;
    std::vector<const CZoObj*>& chain = movie.GetBuildChain();
    // The chain holds the owners whose builds are under way. Finding this owner there means the
    // nesting would go on without end: if A holds B and B holds A, the second A is caught here.
    // The exception carries the title so that the user can find the object.
    if (m_owner && std::find(chain.begin(), chain.end(), m_owner.get()) != chain.end())
        throw transform::FSException(
            (boost::format("\"%1%\" contains itself.") % m_owner->GetString(NPropId::kTitle).utf8_string()).str());
    const zoSwfMovie::NestedBuild& build = movie.GetNestedBuild();
    if (!build || !m_owner)
    {
        // With no build function or no owner, an empty one-frame sprite is written, so the clip
        // still has an identifier that placements can refer to.
        WriteSprite(tags, movie, {std::make_shared<transform::FSShowFrame>()});
        return;
    }
    std::shared_ptr<zoSwfMovie> child;
    {
        // The inner block limits the entry to the build itself, so the owner is off the chain
        // before anything is written. A clip that appears twice side by side is therefore not
        // taken for one that contains itself.
        CChainEntry entry(chain, m_owner.get());
        child = build(movie, m_document, m_owner, nesting);
    }
    if (!child)
    {
        WriteSprite(tags, movie, {std::make_shared<transform::FSShowFrame>()});
        return;
    }
    const int identifier = AssignIdentifier(movie);
    // The clip's definitions go into the frame ahead of the sprite.
    std::shared_ptr<transform::FSDefineMovieClip> sprite = child->BuildMovieClip(identifier, tags);
    tags.push_back(sprite);
    // Set here because this path does not go through WriteSprite.
    m_defined = true;
}
