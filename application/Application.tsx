// The root component: the shell decides the screen (owner set-up, lock screen, dashboard).
export function Application() {
  return <div className="korvex-application">KORVEX Siphonix</div>;
}
