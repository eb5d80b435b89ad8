// Screen classes, the phone-class device rule and the on-screen keyboard rule.
import type { ClasseEcran } from '../interface/classe-ecran';

export const CLASSE_TELEPHONE = 'korvex-apk-phone';
export const CLASSE_CLAVIER = 'korvex-kb-open';

/** Phones under 640 px, tablets 640 to 1023 px, desktops from 1024 px. */
export function classeEcran(largeur: number): ClasseEcran {
  if (largeur < 640) return 'telephone';
  return largeur < 1024 ? 'tablette' : 'bureau';
}

/** Phone-class device: at most 639 px wide, or a coarse pointer in a window of at most 920 × 500. */
export function appareilTelephone(largeur: number, hauteur: number, pointeurGrossier: boolean): boolean {
  return largeur <= 639 || (pointeurGrossier && hauteur <= 500 && largeur <= 920);
}

const TYPES_SANS_CLAVIER = new Set([
  'checkbox',
  'radio',
  'range',
  'file',
  'button',
  'submit',
  'reset',
  'color',
  'image',
]);

/** A focused control that brings up the on-screen keyboard. */
export function ouvreClavier(element: Element | null): boolean {
  if (element === null) return false;
  if (element instanceof HTMLTextAreaElement || element instanceof HTMLSelectElement) return true;
  return element instanceof HTMLInputElement && !TYPES_SANS_CLAVIER.has(element.type);
}

/** On narrow windows the keyboard is taken as open while the visual viewport shrinks or a text control has focus. */
export function clavierOuvert(
  largeur: number,
  hauteurFenetre: number,
  hauteurVisible: number,
  elementActif: Element | null,
): boolean {
  if (largeur >= 640) return false;
  return hauteurVisible < 0.78 * hauteurFenetre || ouvreClavier(elementActif);
}
