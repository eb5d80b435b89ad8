// The shell's back action closes an open calendar panel first: it asks here whether one
// is open, then sends the event that every open panel listens to.

export const EVENEMENT_RETOUR_CALENDRIER = 'korvex-back-cal';

const SELECTEUR_PANNEAU = '.korvex-calendrier-panneau';

export function calendrierOuvert(doc: Document = document): boolean {
  return doc.querySelector(SELECTEUR_PANNEAU) !== null;
}

export function fermerCalendriers(cible: Window = window): void {
  cible.dispatchEvent(new Event(EVENEMENT_RETOUR_CALENDRIER));
}
