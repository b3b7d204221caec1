#include "app/Parts.h"

#include "platform/Translation.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace {

#define DRAVIK_STRINGIFY2(x) #x
#define DRAVIK_STRINGIFY(x) DRAVIK_STRINGIFY2(x)

// The folder of the running executable, with a trailing slash; empty when
// the system does not say.
std::string ExecutableFolder()
{
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    std::string folder(path, static_cast<std::size_t>(n));
    folder.resize(folder.find_last_of('/') + 1);
    return folder;
}

const void* LoadTable(const char* fileName, const char* entry, std::string& error)
{
    const std::string path = ExecutableFolder() + DRAVIK_PART_DIR "/" + fileName;
    // Local: the part's own symbols stay its own; it finds the model's in
    // the executable, which links the whole model for that. Bound at once
    // (a millisecond or two): a part that does not match this executable
    // is refused here, naming the symbol it misses, instead of failing in
    // the middle of its work.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        error = why ? why
                    : path + ": " + Translate("CommandLine", QT_TRANSLATE_NOOP("CommandLine", "cannot be loaded"));
        return nullptr;
    }
    using Entry = const void* (*)();
    const auto get = reinterpret_cast<Entry>(::dlsym(library, entry));
    if (!get) {
        error = path + ": " + Translate("CommandLine", QT_TRANSLATE_NOOP("CommandLine", "not a part of this program"));
        return nullptr;
    }
    // The library stays loaded for the rest of the run.
    return get();
}

// Each part is loaded once; a failure is remembered with its reason.
struct LoadedPart {
    const void* table { nullptr };
    std::string error;
};

LoadedPart Load(const char* fileName, const char* entry)
{
    LoadedPart part;
    part.table = LoadTable(fileName, entry, part.error);
    return part;
}

const void* TableOf(const LoadedPart& part, std::string& error)
{
    if (!part.table)
        error = part.error;
    return part.table;
}

} // namespace

const PicturePartApi* LoadPicturePart(std::string& error)
{
    static const LoadedPart part = Load("libdravik-picture.so", DRAVIK_STRINGIFY(DRAVIK_PICTURE_PART_ENTRY));
    return static_cast<const PicturePartApi*>(TableOf(part, error));
}

const EditorPartApi* LoadEditorPart(std::string& error)
{
    static const LoadedPart part = Load("libdravik-editor.so", DRAVIK_STRINGIFY(DRAVIK_EDITOR_PART_ENTRY));
    return static_cast<const EditorPartApi*>(TableOf(part, error));
}
