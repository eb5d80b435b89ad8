// Events of the application's back action (on `window`, no payload). The shell runs the back
// action; the module screen and the date input close their own layers when it asks.

export const EVENEMENT_RETOUR = 'korvex-back';
/** Cancelable: a screen that handled it prevents its default, and the shell stops there. */
export const EVENEMENT_RETOUR_MODULE = 'korvex-back-module';
/** Closes an open calendar panel. */
export const EVENEMENT_RETOUR_CALENDRIER = 'korvex-back-cal';

/** An open calendar panel of the date input; the back action closes it before anything else. */
export const SELECTEUR_PANNEAU_CALENDRIER = '[data-testid^="calendrier-popover-"]';

/**
 * Listens to the module back event for as long as the screen lives. `traiter` closes what it can
 * (dialogs, then the form or the detail view) and says whether it acted. Returns the unsubscribe.
 */
export function ecouterRetourModule(traiter: () => boolean): () => void {
  const ecouteur = (evenement: Event) => {
    if (traiter()) evenement.preventDefault();
  };
  window.addEventListener(EVENEMENT_RETOUR_MODULE, ecouteur);
  return () => window.removeEventListener(EVENEMENT_RETOUR_MODULE, ecouteur);
}

/** Listens to the calendar back event; returns the unsubscribe. */
export function ecouterRetourCalendrier(fermer: () => void): () => void {
  const ecouteur = () => fermer();
  window.addEventListener(EVENEMENT_RETOUR_CALENDRIER, ecouteur);
  return () => window.removeEventListener(EVENEMENT_RETOUR_CALENDRIER, ecouteur);
}

/** Starts the application's back action, as the header's back button and any "Retour" do. */
export function demanderRetour(): void {
  window.dispatchEvent(new Event(EVENEMENT_RETOUR));
}
