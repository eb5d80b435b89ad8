// The list on phones: three columns chosen for a small screen, a tap on a row opens the
// record, "⋮" opens its actions, and a totals row sums the amounts shown.
import { useMemo, useRef } from 'react';
import { formatMonnaie } from '../champs/nombres';
import { libelleFiche } from '../champs/valeurs';
import { BadgeExemple } from './Badges';
import { ValeurCellule, texteValeur } from './cellules';
import { colonnesEtroites, type Alignement } from '../liste';
import { totalColonne } from './totaux';
import { useFenetreLignes } from './fenetre-lignes';
import type { ProprietesListe } from './proprietes-liste';

export const HAUTEUR_LIGNE_ETROITE = 52;

const CLASSES_ALIGNEMENT: Record<Alignement, string> = {
  gauche: '',
  centre: 'korvex-centre',
  droite: 'korvex-droite',
};

export function ListeEtroite(p: ProprietesListe) {
  const { module, fiches, criteres } = p;
  const colonnes = useMemo(() => colonnesEtroites(module), [module]);
  const corps = useRef<HTMLTableSectionElement>(null);
  const { debut, fin } = useFenetreLignes(fiches.length, HAUTEUR_LIGNE_ETROITE, corps);
  const toutes = fiches.length > 0 && fiches.every((f) => p.selection.has(f.id));
  const avecTotaux = fiches.length > 0 && colonnes.some((c) => c.montant);
  const totaux = useMemo(
    () => (avecTotaux ? colonnes.map((c) => (c.montant ? totalColonne(fiches, c.champ.cle, p.devise) : '')) : []),
    [avecTotaux, colonnes, fiches, p.devise],
  );

  return (
    <div className="korvex-liste-cadre">
      <table
        className="korvex-liste korvex-liste-etroite"
        data-testid={`liste-${module.id}`}
        aria-rowcount={fiches.length + 1}
      >
        <colgroup>
          <col className="korvex-col-selection" />
          {colonnes.map((c, i) => (
            <col key={c.champ.cle} className={i > 0 ? `korvex-col-etroite-${c.alignement}` : undefined} />
          ))}
          <col className="korvex-col-menu" />
        </colgroup>
        <thead>
          <tr aria-rowindex={1}>
            <th className="korvex-col-selection" scope="col">
              <input
                type="checkbox"
                aria-label="Tout sélectionner"
                checked={toutes}
                onChange={(e) => p.surToutSelectionner(e.target.checked)}
              />
            </th>
            {colonnes.map((c) => {
              const triee = criteres.triColonne === c.champ.cle;
              return (
                <th
                  key={c.champ.cle}
                  scope="col"
                  className={CLASSES_ALIGNEMENT[c.alignement]}
                  aria-sort={triee ? (criteres.triSens === 'asc' ? 'ascending' : 'descending') : undefined}
                >
                  <button
                    type="button"
                    className="korvex-entete-tri"
                    title={c.champ.libelle}
                    onClick={() => p.surTri(c.champ.cle)}
                  >
                    {c.entete + (triee ? (criteres.triSens === 'asc' ? ' ▲' : ' ▼') : '')}
                  </button>
                </th>
              );
            })}
            <th scope="col" className="korvex-col-menu">
              <span className="korvex-visuellement-cache">Actions</span>
            </th>
          </tr>
        </thead>
        <tbody ref={corps}>
          {debut > 0 && (
            <tr className="korvex-espaceur" aria-hidden="true" style={{ height: debut * HAUTEUR_LIGNE_ETROITE }} />
          )}
          {fiches.slice(debut, fin).map((fiche, i) => {
            const nom = libelleFiche(fiche);
            return (
              <tr key={fiche.id} className="korvex-ligne" aria-rowindex={debut + i + 2}>
                <td className="korvex-col-selection">
                  <input
                    type="checkbox"
                    aria-label={`Sélectionner ${nom}`}
                    checked={p.selection.has(fiche.id)}
                    onChange={(e) => p.surSelection(fiche.id, e.target.checked)}
                  />
                </td>
                {colonnes.map((c, n) => {
                  const texte = c.montant
                    ? formatMonnaie(fiche[c.champ.cle], p.devise)
                    : texteValeur(c.champ, fiche[c.champ.cle], p.devise);
                  return (
                    <td
                      key={c.champ.cle}
                      className={`korvex-cellule-touchable ${CLASSES_ALIGNEMENT[c.alignement]}`}
                      title={texte}
                      onClick={() => p.surOuvrir(fiche)}
                    >
                      <span className="korvex-cellule">
                        {n === 0 && fiche.est_exemple === true && <BadgeExemple court />}
                        {c.montant ? (
                          texte
                        ) : (
                          <ValeurCellule champ={c.champ} valeur={fiche[c.champ.cle]} devise={p.devise} />
                        )}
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
              </tr>
            );
          })}
          {fin < fiches.length && (
            <tr
              className="korvex-espaceur"
              aria-hidden="true"
              style={{ height: (fiches.length - fin) * HAUTEUR_LIGNE_ETROITE }}
            />
          )}
        </tbody>
        {avecTotaux && (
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
        )}
      </table>
    </div>
  );
}
