// The input a field's type calls for: date input, choice list, text area, read-only computed
// value, number, check box, or text (telephone keyboard, suggestions, quick-create button).
import { estChampTelephone, type PresentationChamp } from '../champs/libelles';
import { formatMonnaie } from '../champs/nombres';
import { libelleFiche } from '../champs/valeurs';
import type { Fiche, FieldDefinition, TypeChamp } from '../definitions/types';
import { SaisieDate } from '../saisie-date/SaisieDate';
import { SaisieNombre } from './SaisieNombre';

/** The accessibility attributes every input of the field shares. */
export interface AttributsCommuns {
  readonly id: string;
  readonly 'aria-invalid': true | undefined;
  readonly 'aria-describedby': string;
  readonly 'aria-required': true | undefined;
}

export interface ProprietesSaisieChamp {
  champ: FieldDefinition;
  type: TypeChamp;
  presentation: PresentationChamp;
  valeur: unknown;
  erreur?: string;
  devise: string;
  communs: AttributsCommuns;
  suggestions?: readonly Fiche[];
  creationRapide?: { titre: string; ouvrir: () => void };
  surValeur(valeur: unknown): void;
}

export function texte(valeur: unknown): string {
  return valeur === undefined || valeur === null ? '' : String(valeur);
}

export function SaisieChamp(p: ProprietesSaisieChamp) {
  const { champ, type, presentation, valeur, communs } = p;
  const changer = p.surValeur;
  if (type === 'date') {
    return (
      <SaisieDate
        cle={champ.cle}
        libelle={presentation.label}
        obligatoire={champ.obligatoire}
        valeur={texte(valeur)}
        onChange={changer}
        erreur={p.erreur}
        id={communs.id}
      />
    );
  }
  if (type === 'select' || type === 'statut') {
    return (
      <select {...communs} value={texte(valeur)} onChange={(e) => changer(e.target.value)}>
        <option value="">Sélectionner...</option>
        {(champ.options ?? []).map((o) => (
          <option key={o} value={o}>
            {o}
          </option>
        ))}
        {texte(valeur) !== '' && !(champ.options ?? []).includes(texte(valeur)) && (
          <option value={texte(valeur)}>{texte(valeur)}</option>
        )}
      </select>
    );
  }
  if (type === 'textarea') {
    return (
      <textarea
        {...communs}
        rows={3}
        placeholder={presentation.placeholder}
        value={texte(valeur)}
        onChange={(e) => changer(e.target.value)}
      />
    );
  }
  if (type === 'calcule') {
    const n = typeof valeur === 'number' ? valeur : Number(valeur);
    return (
      <input
        {...communs}
        type="text"
        readOnly
        tabIndex={-1}
        value={Number.isFinite(n) && texte(valeur) !== '' ? formatMonnaie(n, p.devise) : texte(valeur)}
      />
    );
  }
  if (type === 'entier' || type === 'montant' || type === 'decimal') {
    return (
      <SaisieNombre
        {...communs}
        type={type}
        placeholder={presentation.placeholder}
        valeur={valeur}
        onValeur={changer}
      />
    );
  }
  if (type === 'booleen') {
    return (
      <input
        {...communs}
        type="checkbox"
        className="korvex-case"
        checked={valeur === true}
        onChange={(e) => changer(e.target.checked)}
      />
    );
  }
  return <SaisieTexte {...p} />;
}

function SaisieTexte({
  champ,
  presentation,
  valeur,
  communs,
  suggestions,
  creationRapide,
  surValeur,
}: ProprietesSaisieChamp) {
  const telephone = estChampTelephone(champ);
  const idListe = `${communs.id}-suggestions`;
  const entree = (
    <input
      {...communs}
      type={telephone ? 'tel' : 'text'}
      inputMode={telephone ? 'tel' : undefined}
      autoComplete="off"
      placeholder={presentation.placeholder}
      list={suggestions ? idListe : undefined}
      value={texte(valeur)}
      onChange={(e) => surValeur(e.target.value)}
    />
  );
  if (!suggestions && !creationRapide) return entree;
  return (
    <span className="korvex-champ-avec-bouton">
      {entree}
      {suggestions && (
        <datalist id={idListe}>
          {suggestions.map((f) => (
            <option key={f.id} value={libelleFiche(f)} />
          ))}
        </datalist>
      )}
      {creationRapide && (
        <button
          type="button"
          className="korvex-bouton-icone"
          title={creationRapide.titre}
          aria-label={creationRapide.titre}
          onClick={creationRapide.ouvrir}
        >
          +
        </button>
      )}
    </span>
  );
}
