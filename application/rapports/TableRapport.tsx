// One report as a table: each figure is a button opening the module's list on the records
// behind it. The same table is the chart's text equivalent.
import { libelleLigne, type LigneRapport, type Ouverture, type ResultatRapport } from './moteur';
import { MESSAGES_RAPPORTS as M } from './messages';
import { afficherValeur } from './presentation';

interface ProprietesTable {
  readonly resultat: ResultatRapport;
  readonly devise: string;
  surOuvrir(ouverture: Ouverture): void;
  /** Offered on each row when the report declares reminders. */
  readonly surRelancer?: (ligne: LigneRapport) => void;
}

function Chiffre(p: { texte: string; libelle: string; ouverture: Ouverture; surOuvrir(o: Ouverture): void }) {
  return (
    <button
      type="button"
      className="korvex-rapport-chiffre"
      aria-label={M.ouvrirListe(p.libelle, p.texte)}
      onClick={() => p.surOuvrir(p.ouverture)}
    >
      {p.texte}
    </button>
  );
}

export function TableRapport({ resultat: r, devise, surOuvrir, surRelancer }: ProprietesTable) {
  const d = r.definition;
  return (
    <table className="korvex-rapport-table" data-testid={d.testId}>
      <thead>
        <tr>
          <th scope="col">{d.libelleGroupe}</th>
          {r.entetes.map((e) => (
            <th key={e.libelle} scope="col" className="nombre">
              {e.libelle}
            </th>
          ))}
          {surRelancer && (
            <th scope="col" className="action">
              {M.relancer}
            </th>
          )}
        </tr>
      </thead>
      <tbody>
        {r.lignes.length === 0 && (
          <tr className="vide">
            <td colSpan={r.entetes.length + (surRelancer ? 2 : 1)}>{M.aucuneLigne}</td>
          </tr>
        )}
        {r.lignes.map((l) => (
          <tr key={l.cle} data-testid="ligne-rapport">
            <th scope="row">{libelleLigne(l)}</th>
            {l.valeurs.map((v, c) => {
              const texte = afficherValeur(v, r.entetes[c].format, devise);
              return (
                <td key={r.entetes[c].libelle} className="nombre" data-libelle={r.entetes[c].libelle}>
                  <Chiffre
                    texte={texte}
                    libelle={`${r.entetes[c].libelle} ${libelleLigne(l)}`}
                    ouverture={l.ouverture}
                    surOuvrir={surOuvrir}
                  />
                </td>
              );
            })}
            {surRelancer && (
              <td className="action">
                <button
                  type="button"
                  className="korvex-bouton secondaire"
                  data-testid="relancer-client"
                  aria-label={M.relancerClient(libelleLigne(l))}
                  onClick={() => surRelancer(l)}
                >
                  {M.relancer}
                </button>
              </td>
            )}
          </tr>
        ))}
      </tbody>
      {r.totaux && r.lignes.length > 0 && (
        <tfoot>
          <tr data-testid="total-rapport">
            <th scope="row">{M.total}</th>
            {r.totaux.map((v, c) => (
              <td key={r.entetes[c].libelle} className="nombre" data-libelle={r.entetes[c].libelle}>
                {v !== null && (
                  <Chiffre
                    texte={afficherValeur(v, r.entetes[c].format, devise)}
                    libelle={`${r.entetes[c].libelle} ${M.total}`}
                    ouverture={r.ouvertureTotaux}
                    surOuvrir={surOuvrir}
                  />
                )}
              </td>
            ))}
            {surRelancer && <td className="action" />}
          </tr>
        </tfoot>
      )}
    </table>
  );
}
