// The WhatsApp summary of one record: a bold title, then one line per filled field.
import { formatMonnaie } from '../champs/nombres';
import { estMontantListe } from '../champs/montants';
import type { Fiche, ModuleDefinition } from '../definitions/types';

export { MESSAGE_WHATSAPP_OUVERT } from '../messages';

export function recapitulatifWhatsApp(
  module: ModuleDefinition,
  fiche: Fiche,
  nomOrganisme: string,
  devise: string,
): string {
  const lignes = [`*${nomOrganisme} — ${module.objetCentral}*`];
  for (const champ of module.champs) {
    const valeur = fiche[champ.cle];
    if (valeur === undefined || valeur === null || String(valeur).trim() === '') continue;
    const texte = estMontantListe(champ) ? formatMonnaie(valeur, devise) : String(valeur);
    lignes.push(`- ${champ.libelle} : ${texte}`);
  }
  return lignes.join('\n');
}
