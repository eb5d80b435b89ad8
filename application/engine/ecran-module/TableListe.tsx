// What both list layouts share: the table's frame, the selection boxes, the sortable
// headers and the spacer rows that stand for the rows not drawn.
import { useRef, type ReactNode } from 'react';
import { libelleFiche } from '../champs/valeurs';
import type { Fiche } from '../definitions/types';
import type { CriteresListe } from '../liste';
import { useFenetreLignes } from './fenetre-lignes';
import { useLargeursColonnes } from './useLargeursColonnes';
import type { ProprietesListe } from './proprietes-liste';
import type { PresentationListe } from './presentation-liste';

/** A data column after the first, as its `<col>` draws it. */
export interface ColonneTable {
  readonly cle: string;
  readonly classe?: string;
  /** A width that fits what the column holds (dates, amounts, statuses). */
  readonly largeur?: string;
  /** A free-text column: it shares what the others leave, by this weight. */
  readonly poidsLibre?: number;
}

interface ProprietesTable {
  liste: ProprietesListe;
  /** The layout's own class, beside "korvex-liste". */
  classe: string;
  hauteurLigne: number;
  /** The first column, sized to the widest reference it shows. */
  premiere: {
    texte(fiche: Fiche): string;
    /** Phones: the example badge sits above the reference, not before it. */
    badgeEmpile: boolean;
  };
  /** The data columns after the first. */
  colonnes: readonly ColonneTable[];
  /** The class of the last column (row actions). */
  colonneFin: string;
  /** The header cells after the "select all" box. */
  entetes: ReactNode;
  /** The cells of one row after its selection box; `numero` counts from 1 in the displayed order. */
  cellules(fiche: Fiche, nom: string, numero: number): ReactNode;
  pied?: ReactNode;
}

export function TableListe(p: ProprietesTable) {
  const { liste, classe, hauteurLigne, premiere, colonnes, colonneFin, entetes, cellules, pied } = p;
  const { module, fiches } = liste;
  const table = useRef<HTMLTableElement>(null);
  const corps = useRef<HTMLTableSectionElement>(null);
  const { debut, fin } = useFenetreLignes(fiches.length, hauteurLigne, corps);
  const libres = colonnes.flatMap((c, i) =>
    c.poidsLibre === undefined ? [] : [{ position: i + 1, poids: c.poidsLibre }],
  );
  const largeurs = useLargeursColonnes(table, {
    lignes: () => fiches.map((f) => ({ texte: premiere.texte(f), exemple: f.est_exemple === true })),
    badgeEmpile: premiere.badgeEmpile,
    libres,
  });
  const largeurLibre = new Map(libres.map((l, i) => [l.position, largeurs.libres[i]]));
  const toutes = fiches.length > 0 && fiches.every((f) => liste.selection.has(f.id));

  return (
    <div className="korvex-liste-cadre">
      <table
        ref={table}
        className={`korvex-liste ${classe}`}
        data-testid={`liste-${module.id}`}
        aria-rowcount={fiches.length + 1}
      >
        <colgroup>
          <col className="korvex-col-selection" />
          <col className="korvex-col-premiere" style={{ width: largeurs.premiere }} />
          {colonnes.map((c, i) => (
            <col key={c.cle} className={c.classe} style={{ width: largeurLibre.get(i + 1) ?? c.largeur }} />
          ))}
          <col className={colonneFin} />
        </colgroup>
        <thead>
          <tr aria-rowindex={1}>
            <th className="korvex-col-selection" scope="col">
              <input
                type="checkbox"
                aria-label="Tout sélectionner"
                checked={toutes}
                onChange={(e) => liste.surToutSelectionner(e.target.checked)}
              />
            </th>
            {entetes}
          </tr>
        </thead>
        <tbody ref={corps}>
          {debut > 0 && <tr className="korvex-espaceur" aria-hidden="true" style={{ height: debut * hauteurLigne }} />}
          {fiches.slice(debut, fin).map((fiche, i) => {
            const nom = libelleFiche(fiche);
            return (
              <tr key={fiche.id} className="korvex-ligne" aria-rowindex={debut + i + 2}>
                <td className="korvex-col-selection">
                  <input
                    type="checkbox"
                    aria-label={`Sélectionner ${nom}`}
                    checked={liste.selection.has(fiche.id)}
                    onChange={(e) => liste.surSelection(fiche.id, e.target.checked)}
                  />
                </td>
                {cellules(fiche, nom, debut + i + 1)}
              </tr>
            );
          })}
          {fin < fiches.length && (
            <tr
              className="korvex-espaceur"
              aria-hidden="true"
              style={{ height: (fiches.length - fin) * hauteurLigne }}
            />
          )}
        </tbody>
        {pied}
      </table>
    </div>
  );
}

interface ProprietesEntete {
  cle: string;
  criteres: CriteresListe;
  className: string;
  libelle: string;
  titre?: string;
  /** The marks added to the label of the sorted column: ascending, descending. */
  marques: readonly [string, string];
  surTri(cle: string): void;
  /** How the heading is drawn and what its clicks do beside sorting. */
  presentation?: PresentationListe | null;
}

/** A header cell whose button sorts the list on its column. */
export function EnteteTri({
  cle,
  criteres,
  className,
  libelle,
  titre,
  marques,
  surTri,
  presentation,
}: ProprietesEntete) {
  const triee = criteres.triColonne === cle;
  const montant = criteres.triSens === 'asc';
  const rendu = presentation?.entete(cle);
  return (
    <th
      scope="col"
      className={`${className}${rendu?.choisie ? ' korvex-cellule-choisie' : ''}`}
      aria-sort={triee ? (montant ? 'ascending' : 'descending') : undefined}
      style={rendu?.style}
      {...rendu?.attributs}
    >
      <button
        type="button"
        className="korvex-entete-tri"
        title={rendu?.titre ?? titre}
        onClick={() => {
          if (!presentation?.surClicEntete(cle)) surTri(cle);
        }}
        onDoubleClick={presentation ? () => presentation.surDoubleClicEntete(cle) : undefined}
      >
        {libelle + (triee ? (montant ? marques[0] : marques[1]) : '')}
      </button>
    </th>
  );
}
