// The list on phones: three columns chosen for a small screen, a tap on a row opens the
// record, "⋮" opens its actions, and a totals row sums the amounts shown.
import { useMemo } from 'react';
import { formatMonnaie } from '../champs/nombres';
import { BadgeExemple } from './Badges';
import { ValeurCellule, texteValeur } from './cellules';
import { colonnesEtroites, type Alignement, type ColonneEtroite } from '../liste';
import type { Fiche } from '../definitions/types';
import { totalColonne } from '../liste/totaux';
import { EnteteTri, TableListe } from './TableListe';
import type { ProprietesListe } from './proprietes-liste';

export const HAUTEUR_LIGNE_ETROITE = 52;

const CLASSES_ALIGNEMENT: Record<Alignement, string> = {
  gauche: '',
  centre: 'korvex-centre',
  droite: 'korvex-droite',
};

function texteCellule(colonne: ColonneEtroite, fiche: Fiche, devise: string): string {
  const valeur = fiche[colonne.champ.cle];
  return colonne.montant ? formatMonnaie(valeur, devise) : texteValeur(colonne.champ, valeur, devise);
}

export function ListeEtroite(p: ProprietesListe) {
  const { module, fiches, criteres } = p;
  const colonnes = useMemo(() => colonnesEtroites(module), [module]);
  const avecTotaux = fiches.length > 0 && colonnes.some((c) => c.montant);
  const totaux = useMemo(
    () => (avecTotaux ? colonnes.map((c) => (c.montant ? totalColonne(fiches, c.champ.cle, p.devise) : '')) : []),
    [avecTotaux, colonnes, fiches, p.devise],
  );

  return (
    <TableListe
      liste={p}
      classe="korvex-liste-etroite"
      hauteurLigne={HAUTEUR_LIGNE_ETROITE}
      premiere={{ texte: (fiche) => texteCellule(colonnes[0], fiche, p.devise), badgeEmpile: true }}
      colonnes={colonnes.slice(1).map((c) => ({ cle: c.champ.cle, classe: `korvex-col-etroite-${c.alignement}` }))}
      colonneFin="korvex-col-menu"
      entetes={
        <>
          {colonnes.map((c) => (
            <EnteteTri
              key={c.champ.cle}
              cle={c.champ.cle}
              criteres={criteres}
              className={CLASSES_ALIGNEMENT[c.alignement]}
              libelle={c.entete}
              titre={c.champ.libelle}
              marques={[' ▲', ' ▼']}
              surTri={p.surTri}
            />
          ))}
          <th scope="col" className="korvex-col-menu">
            <span className="korvex-visuellement-cache">Actions</span>
          </th>
        </>
      }
      cellules={(fiche, nom) => (
        <>
          {colonnes.map((c, n) => {
            const texte = texteCellule(c, fiche, p.devise);
            return (
              <td
                key={c.champ.cle}
                className={`korvex-cellule-touchable ${CLASSES_ALIGNEMENT[c.alignement]}`}
                title={texte}
                onClick={() => p.surOuvrir(fiche)}
              >
                <span className="korvex-cellule">
                  {n === 0 && fiche.est_exemple === true && <BadgeExemple court />}
                  {c.montant ? texte : <ValeurCellule champ={c.champ} valeur={fiche[c.champ.cle]} devise={p.devise} />}
                </span>
              </td>
            );
          })}
          <td className="korvex-col-menu">
            <button
              type="button"
              className="korvex-bouton-menu-ligne"
              aria-label={`Actions pour ${nom}`}
              data-testid={`btn-actions-ligne-${fiche.id}`}
              onClick={() => p.surActions(fiche)}
            >
              ⋮
            </button>
          </td>
        </>
      )}
      pied={
        avecTotaux && (
          <tfoot>
            <tr className="korvex-ligne-totaux" data-testid={`ligne-totaux-${module.id}`}>
              <td className="korvex-col-selection" />
              {colonnes.map((c, n) => (
                <td key={c.champ.cle} className={CLASSES_ALIGNEMENT[c.alignement]}>
                  {n === 0 ? `Total (${fiches.length})` : totaux[n]}
                </td>
              ))}
              <td className="korvex-col-menu" />
            </tr>
          </tfoot>
        )
      }
    />
  );
}
