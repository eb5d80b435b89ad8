// How one value shows in a list cell or the detail view: a badge for a status, the money
// format for an amount, the text otherwise.
import { formatMonnaie } from '../champs/nombres';
import { typeChamp } from '../definitions';
import { estMontantListe } from '../champs/montants';
import type { FieldDefinition } from '../definitions/types';
import { BadgeStatut } from './Badges';

export function texteValeur(champ: FieldDefinition | undefined, valeur: unknown, devise: string): string {
  if (champ && estMontantListe(champ)) return formatMonnaie(valeur, devise);
  return valeur === undefined || valeur === null ? '' : String(valeur);
}

export function ValeurCellule({
  champ,
  valeur,
  devise,
}: {
  champ: FieldDefinition | undefined;
  valeur: unknown;
  devise: string;
}) {
  if (champ && typeChamp(champ) === 'statut') return <BadgeStatut statut={valeur} />;
  return <>{texteValeur(champ, valeur, devise)}</>;
}
