/*
 * Looks up a no-argument method of SDL's activity by name, calls it through JNI and turns the
 * result into a plain C++ value. Each call builds its own ActivityMethod on the stack, which
 * gathers the environment, activity, class and method id; the caller tests it, makes the JNI call
 * for its return type, then clears what the Java side threw before using the result. No lookup is
 * kept between calls.
 */
#ifdef __ANDROID__

#include "platform/backend/sdl/AndroidHostBridge.h"

#include <SDL.h>
#include <jni.h>

namespace farm {

namespace {

// Clears a pending Java exception; true when there was one.
bool cleared(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The activity and one of its methods, found for one call; the local references go with it.
class ActivityMethod {
public:
    ActivityMethod(const std::string& method, const char* signature)
        : env_(static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv())) {
        if (!env_) return;
        activity_ = static_cast<jobject>(SDL_AndroidGetActivity());
        if (!activity_) {
            cleared(env_);
            return;
        }
        class_ = env_->GetObjectClass(activity_);
        if (class_) id_ = env_->GetMethodID(class_, method.c_str(), signature);
        // A missing method raises NoSuchMethodError: cleared, and the call does nothing.
        if (!id_) cleared(env_);
    }
    // Local references normally last until native code returns to Java, which a long-running game
    // loop does not do between calls, so they are released here.
    ~ActivityMethod() {
        if (!env_) return;
        if (class_) env_->DeleteLocalRef(class_);
        if (activity_) env_->DeleteLocalRef(activity_);
    }
    ActivityMethod(const ActivityMethod&) = delete;
    ActivityMethod& operator=(const ActivityMethod&) = delete;

    // The id is set last, so a non-null id also means the environment, activity and class were
    // found.
    explicit operator bool() const { return id_ != nullptr; }
    JNIEnv* env() const { return env_; }
    jobject activity() const { return activity_; }
    jmethodID id() const { return id_; }

private:
    JNIEnv* env_ = nullptr;
    jobject activity_ = nullptr;
    jclass class_ = nullptr;
    jmethodID id_ = nullptr;
};

} // namespace

void AndroidHostBridge::call(const std::string& method) {
    ActivityMethod m(method, "()V");
    if (!m) return;
    m.env()->CallVoidMethod(m.activity(), m.id());
    cleared(m.env());
}

std::string AndroidHostBridge::callText(const std::string& method) {
    ActivityMethod m(method, "()Ljava/lang/String;");
    if (!m) return {};
    auto text = static_cast<jstring>(m.env()->CallObjectMethod(m.activity(), m.id()));
    // The exception check comes first so that it runs even when the text is null.
    if (cleared(m.env()) || !text) return {};
    std::string out;
    if (const char* chars = m.env()->GetStringUTFChars(text, nullptr)) {
        out = chars;
        m.env()->ReleaseStringUTFChars(text, chars);
    }
    // GetStringUTFChars returns null and raises an exception when memory runs out; the result is
    // then empty.
    cleared(m.env());
    m.env()->DeleteLocalRef(text);
    return out;
}

bool AndroidHostBridge::callBool(const std::string& method) {
    ActivityMethod m(method, "()Z");
    if (!m) return false;
    const jboolean result = m.env()->CallBooleanMethod(m.activity(), m.id());
    if (cleared(m.env())) return false;
    return result == JNI_TRUE;
}

} // namespace farm

#endif
