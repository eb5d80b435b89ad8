// The heading row of a data table: one column heading per text.
export function EnteteTableau({ colonnes }: { colonnes: readonly string[] }) {
  return (
    <thead>
      <tr>
        {colonnes.map((c) => (
          <th key={c} scope="col">
            {c}
          </th>
        ))}
      </tr>
    </thead>
  );
}
