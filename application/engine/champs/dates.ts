// Dates typed, checked and shown as JJ/MM/AAAA; compared through their AAAA-MM-JJ form.
import { MESSAGES_CHAMPS } from '../messages';

export type ResultatDate =
  { readonly valide: true; readonly iso?: string } | { readonly valide: false; readonly message: string };

const MESSAGE_FORMAT_DATE = MESSAGES_CHAMPS.formatDate;
const MESSAGE_MOIS = MESSAGES_CHAMPS.mois;
const MESSAGE_ANNEE = MESSAGES_CHAMPS.annee;
const MESSAGE_JOUR = MESSAGES_CHAMPS.jour;
const MESSAGE_DATE_OBLIGATOIRE = MESSAGES_CHAMPS.dateObligatoire;

const FORME_AFFICHEE = /^(\d{2})\/(\d{2})\/(\d{4})$/;
const DEBUT_ISO = /^(\d{4})-(\d{2})-(\d{2})/;

function deuxChiffres(n: number): string {
  return String(n).padStart(2, '0');
}

function joursDuMois(annee: number, mois: number): number {
  // Day 0 of the next month is the last day of this one (leap years included).
  return new Date(Date.UTC(annee, mois, 0)).getUTCDate();
}

/** The full check, on save, on leaving a date input and on every complete entry. */
export function verifierDate(texte: string): ResultatDate {
  const propre = texte.trim();
  const morceaux = FORME_AFFICHEE.exec(propre);
  if (!morceaux) return { valide: false, message: MESSAGE_FORMAT_DATE };
  const [, jj, mm, aaaa] = morceaux;
  const jour = Number(jj);
  const mois = Number(mm);
  const annee = Number(aaaa);
  if (mois < 1 || mois > 12) return { valide: false, message: MESSAGE_MOIS };
  if (annee < 1900 || annee > 2100) return { valide: false, message: MESSAGE_ANNEE };
  if (jour < 1 || jour > joursDuMois(annee, mois)) {
    return {
      valide: false,
      message: `La date ${propre} n'existe pas dans le calendrier.`,
    };
  }
  return { valide: true, iso: `${aaaa}-${mm}-${jj}` };
}

/** The check while typing: early day and month messages, the full check once complete. */
export function verifierDateSaisie(texte: string, obligatoire: boolean): ResultatDate {
  if (texte.trim() === '') {
    return obligatoire ? { valide: false, message: MESSAGE_DATE_OBLIGATOIRE } : { valide: true };
  }
  const chiffres = texte.replace(/\D/g, '');
  if (chiffres.length >= 2) {
    const jour = Number(chiffres.slice(0, 2));
    if (jour < 1 || jour > 31) return { valide: false, message: MESSAGE_JOUR };
  }
  if (chiffres.length >= 4) {
    const mois = Number(chiffres.slice(2, 4));
    if (mois < 1 || mois > 12) return { valide: false, message: MESSAGE_MOIS };
  }
  if (texte.length === 10) return verifierDate(texte);
  return { valide: true };
}

/** The typing mask applied to every change of a date input. */
export function masquerDate(texte: string): string {
  const iso = DEBUT_ISO.exec(texte.trim());
  if (iso) return `${iso[3]}/${iso[2]}/${iso[1]}`;
  const chiffres = texte.replace(/\D/g, '').slice(0, 8);
  if (chiffres.length <= 2) return chiffres;
  if (chiffres.length <= 4) return `${chiffres.slice(0, 2)}/${chiffres.slice(2)}`;
  return `${chiffres.slice(0, 2)}/${chiffres.slice(2, 4)}/${chiffres.slice(4)}`;
}

/** A text beginning with AAAA-MM-JJ becomes JJ/MM/AAAA; anything else is returned unchanged. */
export function isoVersAffichage(texte: string): string {
  const iso = DEBUT_ISO.exec(texte);
  return iso ? `${iso[3]}/${iso[2]}/${iso[1]}` : texte;
}

/** Today's local date as JJ/MM/AAAA. */
export function aujourdhui(maintenant: Date = new Date()): string {
  return `${deuxChiffres(maintenant.getDate())}/${deuxChiffres(maintenant.getMonth() + 1)}/${maintenant.getFullYear()}`;
}

/** The text a date is sorted by: AAAA-MM-JJ for a JJ/MM/AAAA text, else the text itself. */
export function cleTriDate(texte: string): string {
  const morceaux = FORME_AFFICHEE.exec(texte.trim());
  return morceaux ? `${morceaux[3]}-${morceaux[2]}-${morceaux[1]}` : texte;
}

/** A technical instant: ISO 8601 UTC with milliseconds and the final Z. */
export function instantIso(maintenant: Date = new Date()): string {
  return maintenant.toISOString();
}
