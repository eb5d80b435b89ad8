// The publisher's facts printed on certificates and shown on the about screen: one place for both.
import { MARQUE } from '../engine/definitions';
import { HOTE_WEB_USUEL, WHATSAPP_SUPPORT } from '../produit';
import { CACHET_CIRCULAIRE_PNG, LOGO_EDITEUR_PNG, SIGNATURE_MANAGER_PNG } from './visuels-officiels';

export interface Visuels {
  /** PNG data addresses: usable as an image source and by the PDF builder alike. */
  readonly logo: string;
  readonly signature: string;
  readonly cachet: string;
}

export interface Editeur {
  readonly marque: string;
  readonly slogan: string;
  readonly nomManager: string;
  /** The support number as people dial it. */
  readonly numeroSupport: string;
  readonly adresseWeb: string;
  readonly visuels: Visuels;
}

/** "+" and the digits, grouped as the number is read aloud in Brazzaville (+242 06 000 0000). */
export function numeroAffiche(chiffres: string): string {
  const propre = chiffres.replace(/\D/g, '');
  const groupes = /^(242)(\d{2})(\d{3})(\d{4})$/.exec(propre);
  return groupes ? `+${groupes[1]} ${groupes[2]} ${groupes[3]} ${groupes[4]}` : `+${propre}`;
}

export const EDITEUR: Editeur = {
  marque: MARQUE,
  slogan: 'Logiciels métier hors ligne pour artisans',
  nomManager: 'Arsène MOUKOKO',
  numeroSupport: numeroAffiche(WHATSAPP_SUPPORT),
  adresseWeb: `https://${HOTE_WEB_USUEL}`,
  visuels: { logo: LOGO_EDITEUR_PNG, signature: SIGNATURE_MANAGER_PNG, cachet: CACHET_CIRCULAIRE_PNG },
};
