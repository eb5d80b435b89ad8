// Checks of a record form before it is saved, with the messages shown under each field.
import { MESSAGES_CHAMPS } from '../messages';
import { verifierDate } from './dates';
import { nombreOuZero } from './nombres';
import type { FieldDefinition, ModuleDefinition, ValeursFiche } from '../definitions/types';

export type ErreursChamps = Record<string, string>;

function estVide(valeur: unknown): boolean {
  return valeur === undefined || valeur === null || String(valeur).trim() === '';
}

function erreurObligatoire(champ: FieldDefinition, valeur: unknown): string | undefined {
  return champ.obligatoire && estVide(valeur) ? MESSAGES_CHAMPS.obligatoire(champ.libelle) : undefined;
}

function erreurDate(champ: FieldDefinition, valeur: unknown): string | undefined {
  if (champ.type !== 'date' || estVide(valeur)) return undefined;
  const resultat = verifierDate(String(valeur));
  return resultat.valide ? undefined : resultat.message;
}

/** The fields shown for these values (a field with `afficheSi` only while it holds). */
export function champsVisibles(champs: readonly FieldDefinition[], valeurs: ValeursFiche): FieldDefinition[] {
  return champs.filter((c) => !c.afficheSi || c.afficheSi(valeurs));
}

/** Every visible field is checked and keeps its first error. An empty result means the form may be saved. */
export function validerFiche(module: ModuleDefinition, valeurs: ValeursFiche): ErreursChamps {
  const erreurs: ErreursChamps = {};
  for (const champ of champsVisibles(module.champs, valeurs)) {
    const valeur = valeurs[champ.cle];
    const message =
      erreurObligatoire(champ, valeur) ??
      erreurDate(champ, valeur) ??
      ((champ.type === 'entier' || champ.type === 'montant') && !estVide(valeur) && nombreOuZero(valeur) < 0
        ? MESSAGES_CHAMPS.negatif(champ.libelle)
        : undefined);
    if (message) erreurs[champ.cle] = message;
  }
  return erreurs;
}

/** The quick-create dialog: required and date rules only, first error only, date messages prefixed. */
export function validerCreationRapide(champs: readonly FieldDefinition[], valeurs: ValeursFiche): string | undefined {
  for (const champ of champsVisibles(champs, valeurs)) {
    const valeur = valeurs[champ.cle];
    const obligatoire = erreurObligatoire(champ, valeur);
    if (obligatoire) return obligatoire;
    const date = erreurDate(champ, valeur);
    if (date) return MESSAGES_CHAMPS.dateDuChamp(champ.libelle, date);
  }
  return undefined;
}
