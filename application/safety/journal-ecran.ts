// What the journal screen shows of the lines, and who may reach the safety screens.
import type { Droits } from '../access/roles';
import type { LigneJournal, ResultatVerification } from '../engine/stockage';
import { MESSAGES } from './messages';

/** The screen never loads more lines than this, newest first. */
export const LIGNES_JOURNAL_ECRAN = 80;

/** "2025-03-01T08:15:30.123Z" → "2025-03-01 08:15:30". */
export function horodatageAffiche(horodatage: string): string {
  return horodatage.replace('T', ' ').slice(0, 19);
}

export function empreinteCourte(ligne: LigneJournal): string {
  return ligne.hash_courant.slice(0, 12);
}

export function texteVerification(resultat: ResultatVerification): string {
  return resultat.intact ? MESSAGES.chaineIntacte(resultat.total) : MESSAGES.anomalie(resultat.anomalieIndex ?? 0);
}

/**
 * The journal view as data for the view registry. Like every administration view it needs a
 * right and never exists on a secondary device.
 */
export const VUE_JOURNAL = {
  id: 'journal',
  titreDefaut: "Journal d'audit SHA-256",
  barreContextuelle: true,
  barreBas: false,
  boutonAccueil: true,
  protegeSaisie: false,
  droit: 'peutVoirAudit',
  menus: {
    tiroir: { libelle: 'Journal SHA-256', icone: 'journal' },
    lateral: { libelle: 'Audit', icone: 'journal', testId: 'nav-journal' },
    plus: { libelle: 'Audit SHA-256', icone: 'journal' },
  },
} as const satisfies { readonly droit: keyof Droits; readonly [autre: string]: unknown };

/** Where the backup and package sections sit, and the right each needs (principal device only). */
export const SECTIONS_SURETE = [
  { id: 'sauvegarde', vue: 'parametres', droit: 'peutGererParametres' },
  { id: 'paquet-sync', vue: 'equipe', droit: 'peutGererEquipe' },
] as const satisfies readonly { readonly droit: keyof Droits; readonly [autre: string]: unknown }[];

/** A safety screen or section is reachable only with its right, and never on a secondary device. */
export function accesSurete(droit: keyof Droits, droits: Droits, secondaire: boolean): boolean {
  return !secondaire && droits[droit];
}
