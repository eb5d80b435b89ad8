// Values of a record as a whole: defaults of a new record, computed fields, the record's label.
import { aujourdhui } from './dates';
import type { FieldDefinition, ModuleDefinition, ValeurChamp, ValeursFiche } from '../definitions/types';

/** The default of one field of a new record, when it has no value yet. */
export function valeurParDefaut(champ: FieldDefinition, maintenant: Date = new Date()): ValeurChamp {
  if (champ.auto) return champ.auto();
  const type = champ.type ?? 'texte';
  if (type === 'date') return aujourdhui(maintenant);
  if ((type === 'statut' || type === 'select') && champ.options && champ.options.length > 0) return champ.options[0];
  if (type === 'booleen') return true;
  return '';
}

/** Every computed field of the module, recomputed from the given values. */
export function calculerChamps(module: ModuleDefinition, valeurs: ValeursFiche): Record<string, ValeurChamp> {
  const calcules: Record<string, ValeurChamp> = {};
  for (const champ of module.champs) {
    if (champ.type === 'calcule' && champ.calcule) calcules[champ.cle] = champ.calcule(valeurs);
  }
  return calcules;
}

/** The values with their computed fields filled in. */
export function avecChampsCalcules<T extends ValeursFiche>(
  module: ModuleDefinition,
  valeurs: T,
): T & Record<string, ValeurChamp> {
  return { ...valeurs, ...calculerChamps(module, valeurs) };
}

/** The values of a new record: defaults in field order, then the computed fields. */
export function valeursParDefaut(module: ModuleDefinition, maintenant: Date = new Date()): Record<string, ValeurChamp> {
  const valeurs: Record<string, ValeurChamp> = {};
  for (const champ of module.champs) valeurs[champ.cle] = valeurParDefaut(champ, maintenant);
  return { ...valeurs, ...calculerChamps(module, valeurs) };
}

const CLES_LIBELLE = [
  'numero_evenement',
  'numero_contrat',
  'immatriculation',
  'nom_complet',
  'designation',
  'libelle',
  'numero_dossier',
  'code_client',
  'code_produit',
  'reference_article',
  'numero',
];

function texteNonVide(valeur: unknown): string | undefined {
  if (valeur === undefined || valeur === null) return undefined;
  const texte = String(valeur).trim();
  return texte === '' ? undefined : texte;
}

/**
 * One short text naming a record: row menus, reference suggestions, quick-create.
 * The id comes last, after any code or number field, so that a job site is named by its code.
 */
export function libelleFiche(fiche: ValeursFiche): string {
  for (const cle of CLES_LIBELLE) {
    const texte = texteNonVide(fiche[cle]);
    if (texte !== undefined) return String(fiche[cle]);
  }
  for (const [cle, valeur] of Object.entries(fiche)) {
    if (/^(numero|reference|code)/.test(cle) && texteNonVide(valeur) !== undefined) return String(valeur);
  }
  return String(fiche.id ?? '');
}
